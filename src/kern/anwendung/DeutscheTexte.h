#pragma once
// The program's own user texts (German), compiled in from daten/Stringtabelle_Deutsch.txt.

#include "plattform/Stringtabelle.h"

#include <string_view>

std::string_view DeutscheTexteQuelle();

// The table parsed; a malformed source is a build fault and aborts.
plattform::CStringtabelle DeutscheTexte();
