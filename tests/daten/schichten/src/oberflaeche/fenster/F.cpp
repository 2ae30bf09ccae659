/*
 * Sets quoted names in plain, raw and QStringLiteral form beside similar words, a lone quote
 * character and comments that hold the same names.
 */
#include "oberflaeche/fenster/F.h"
#include "kern/oben/O.h"
#include <QWidget>
// "CStartFrame" in a comment
const char* a = "CStartFrame";
const char* b = "CStartDoc"; const char c = '"'; const char* d = "CStartView";
const char* e = "CStartFrame2 "; const char* f = R"(CStartFrame)"; const char* g = "Frame"; const char* h = "CFrame";
const char* i = QStringLiteral("CJobFrame");
int z = k.g_aProfilDaten ? 1 : 0; const char* j = "g_aProfilDaten"; // g_aProfilDaten
