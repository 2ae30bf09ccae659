#pragma once
// The menu bar of a list screen from its model's table (CBildschirmFrame::LegeMenueAn), whose
// one popup is the window list.

#include "kern/bildschirme/BildschirmTabelle.h"

#include <vector>

class CBildschirmFrame;
class QAction;
class QMenu;

// Appends the bar's items to oben in the table's order and returns the window list (null when
// the table has none).
QMenu* BaueMenueLeiste(CBildschirmFrame& frame, const std::vector<SMenuePunkt>& menue, std::vector<QAction*>& oben);
