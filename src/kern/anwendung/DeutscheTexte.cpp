/*
 * Parses the compiled-in German texts on every call; a parse error goes to stderr before the
 * program aborts.
 */
#include "kern/anwendung/DeutscheTexte.h"

#include <cstdio>
#include <cstdlib>

plattform::CStringtabelle DeutscheTexte()
{
    std::string fehler;
    auto tabelle = plattform::CStringtabelle::AusText(DeutscheTexteQuelle(), &fehler);
    if (!tabelle) {
        std::fprintf(stderr, "German string table: %s\n", fehler.c_str());
        std::abort();
    }
    return std::move(*tabelle);
}
