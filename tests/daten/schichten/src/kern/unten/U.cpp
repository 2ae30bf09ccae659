#include "kern/unten/U.h"
// #include "oberflaeche/fenster/F.h"
/* #include <QWidget>
   #include "kern/oben/O.h" */
const char* text = "#include \"oberflaeche/fenster/F.h\""; // not a directive
const char* roh = R"(
#include <QWidget>
)";
#include <unistd.h>
