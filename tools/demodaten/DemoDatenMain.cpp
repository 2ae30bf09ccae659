// kerv_demodaten <configuration directory> [--neu]
#include "DemoDaten.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <configuration directory> [--neu]\n", argv[0]);
        return 2;
    }
    // "--neu" counts only as the second argument; another word there is ignored and existing files
    // stay.
    return SchreibeDemoKonfiguration(argv[1], argc > 2 && std::string(argv[2]) == "--neu");
}
