/* Defines two compile-time numbers, one int and one unsigned, as inline constants. */
inline constexpr int IDS_TITEL = 33229;
inline constexpr unsigned ID_IM_TEXT = 1;
