# Writes a C++ source that holds a text file as a raw string literal.
# Called with -DQUELLE=<text file> -DZIEL=<source to write>.
file(READ "${QUELLE}" inhalt)
file(WRITE "${ZIEL}.neu"
  "// Generated from ${QUELLE}; do not edit.\n"
  "#include \"kern/anwendung/DeutscheTexte.h\"\n\n"
  "std::string_view DeutscheTexteQuelle()\n{\n"
  "    static constexpr char kText[] = R\"KERVTEXTE(${inhalt})KERVTEXTE\";\n"
  "    return {kText, sizeof kText - 1};\n}\n")
file(COPY_FILE "${ZIEL}.neu" "${ZIEL}" ONLY_IF_DIFFERENT)
