#pragma once
// The one rule for names read from a file, a telegram or the command line that become part of a
// path: such a name may only ever name an entry inside the directory it is joined to.

#include <string_view>

namespace plattform {

// True when the name can be joined to a directory as a single component. Refused are: the empty
// name, "." and "..", any separator ('/' or '\\', since files written on the other system use
// the backslash), ':' (a drive or a stream on the other system), and control characters
// (bytes below 0x20 and 0x7F). Bytes from 0x80 up pass: names are stored in the code page.
// A caller that expects a name pattern checks that as well.
bool IstZulaessigerNamensteil(std::string_view name);

} // namespace plattform
