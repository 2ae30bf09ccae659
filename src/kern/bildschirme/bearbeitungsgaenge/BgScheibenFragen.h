#pragma once
// What the input panes of the pass editor ask and tell the user, and how they reach the rest
// of the editor: the messages with their arguments (%1, %2), the Yes/No/Cancel questions, the
// error dialog, and the update of all views of the document.

#include "kern/bildschirme/bearbeitungsgaenge/BgCreateModell.h"

#include <string>
#include <vector>

class CFehlerDaten;

class IBgScheibenFragen {
public:
    virtual ~IBgScheibenFragen() = default;
    // Message nText with the exclamation icon.
    virtual void Meldung(int nText, const std::vector<std::string>& aArgumente) = 0;
    virtual EBgAntwort Frage(int nText, const std::string& strEinfuegung, EBgKnoepfe knoepfe) = 0;
    virtual void ZeigeFehler(const CFehlerDaten& daten) = 0;
    // All views of the document show it again; bListeNeu: the pass's macro list refills.
    virtual void AktualisiereAnsichten(bool bListeNeu) = 0;
};
