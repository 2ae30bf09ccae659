#pragma once
// What the input panes of the pass editor ask and tell the user, and how they reach the rest
// of the editor: the messages with their arguments (%1, %2), the Yes/No/Cancel questions, the
// error dialog, and the update of all views of the document.

#include "kern/bildschirme/bearbeitungsgaenge/BgCreateModell.h"

#include <string>
#include <vector>

class CFehlerDaten;

// A pane's commit holds its pane's flag while it runs, so that its questions cannot start
// another commit of that pane.
class CUebernahmeSperre {
public:
    explicit CUebernahmeSperre(bool& b) : m_b(b) { m_b = true; }
    ~CUebernahmeSperre() { m_b = false; }
    CUebernahmeSperre(const CUebernahmeSperre&) = delete;
    CUebernahmeSperre& operator=(const CUebernahmeSperre&) = delete;

private:
    bool& m_b;
};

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
