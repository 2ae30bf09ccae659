/* Gives includers one unsigned compile-time constant that is a single object program-wide. */
inline constexpr unsigned ID_HILFE = 243;
