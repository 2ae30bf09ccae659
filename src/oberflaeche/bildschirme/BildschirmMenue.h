#pragma once
// The menu bar of a list screen from its model's table: a popup is the window list, whose items
// arrange the open screens; every other item hands its command to the frame.

#include "kern/bildschirme/KonfigurationModell.h"

#include <vector>

class CBildschirmFrame;
class QAction;
class QMenu;

// Appends the bar's items to oben in the table's order and returns the window list (null when
// the table has none). The items' texts follow from their "text_nr" when the frame sets them.
QMenu* BaueMenueLeiste(CBildschirmFrame& frame, const std::vector<SMenuePunkt>& menue, std::vector<QAction*>& oben);
