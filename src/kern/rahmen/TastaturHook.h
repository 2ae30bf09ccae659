#pragma once
// What the program-wide keyboard filter does with a keystroke: F1..F12 become function-key
// commands while the main window is active, Alt+F4 closes the program from anywhere, Ctrl+Tab
// never cycles the screens.

enum class ETastenAktion {
    Weiter,                 // the key goes on to the window that has it
    Schlucken,              // the key is dropped
    HauptfensterSchliessen, // Alt+F4: the main frame is asked to close; the key is dropped
    Funktionstaste,         // to the function-key bar; the key is dropped
};

struct STastendruck {
    int nFTaste = -1;      // 0..11 for F1..F12, -1 for any other key
    bool bTab = false;
    bool bStrg = false;
    bool bAlt = false;
    bool bWiederholung = false; // auto-repeat
    bool bLoslassen = false;
};

// bHauptfensterAktiv: the active window is the main window or one of its children (a modal
// dialog or a message box is a window of its own).
ETastenAktion TastaturHookAktion(const STastendruck& taste, bool bHauptfensterAktiv);
