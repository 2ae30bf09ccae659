#pragma once
// The configuration screen without its windows: function keys, menu 275, which commands act
// now, the password before every protected command, the commissioning unlock of this frame,
// the clamp commands and the language popup. The frame shows what the model asks for through
// IKonfigurationOberflaeche; tests give a fake.

#include "kern/bildschirme/BildschirmNavigation.h"
#include "kern/bildschirme/BildschirmTabelle.h"
#include "kern/konfiguration/KonfigurationDoc.h"
#include "plattform/TextNummern.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

class IKonfigurationOberflaeche : public virtual IBildschirmNavigation {
public:
    virtual ~IKonfigurationOberflaeche() = default;
    // The password dialog; true after a correct entry, false after "Abbrechen".
    virtual bool Passwort() = 0;
    // A message of the string table with an exclamation icon.
    virtual void Hinweis(int nText) = 0;
    // The modal dialogs and sheets; true after OK (the records are written then).
    virtual bool Spannbockdaten(CSpannbockDaten& daten, const std::string& strTitel,
                                bool bAllgemein) = 0;
    virtual bool SpannbockPositionen(std::vector<CSpannbockDaten>& daten) = 0;
    virtual bool Aufspannpositionen(std::vector<CAufspannplatz>& plaetze) = 0;
    virtual void RParameter() = 0;
    // The machine-data sheet: its pages write back in their order on OK.
    virtual bool Zedivorevdaten() = 0;
    virtual bool Programmeinstellungen() = 0;
    // Saves the document under its path (a failure is reported naming the file) and updates
    // its views.
    virtual bool Speichere() = 0;
    // The first open machining-screen document updates its views.
    virtual void AktualisiereBearbeitung() = 0;
    // Activates the document's frame or opens a new one through the template; false when
    // the opening failed.
    virtual bool AktiviereOderOeffne(const char* strRahmenKlasse, const char* strDokumentKlasse) = 0;
    // Posted to the main frame: the switch runs after the command has returned.
    virtual void SpracheWechseln(int nBefehl) = 0;
    virtual std::string Text(int nr) const = 0;
};

struct SSprachPunkt {
    int nBefehl;
    int nText;
    bool bHaken;
    bool bAktiv;
};

class CKonfigurationModell {
public:
    static constexpr const char* kHilfeThema = "\\Handbuch.chm::/software.html#Konfiguration";
    // The popup of the languages sits at this index of the menu.
    static constexpr int kSprachPopup = 1;

    static const std::array<SFunktionstaste, 6>& Tasten();
    // Menu 275 in its order.
    static const std::vector<SMenuePunkt>& Menue();

    CKonfigurationModell(CKonfigurationDoc& doc, IKonfigurationOberflaeche& ui);

    // Whether the command acts now (a key without is shown disabled): the keys that lead to
    // a screen need that screen.
    bool BehandeltBefehl(unsigned nBefehl) const;
    // Runs a command of the keys or the menu; false when it is not this screen's.
    bool OnBefehl(unsigned nBefehl);

    // The language popup: "&Deutsch" first, then one item per known language whose file
    // "VAMO<word>.txt" is among the first ten of the language folder (names in order,
    // compared without regard to case); the current language checked and grayed.
    // aDateien receives the names found.
    static std::vector<SSprachPunkt> SprachMenue(const std::filesystem::path& sprachVerzeichnis,
                                                 int nAktuelleSprache,
                                                 std::vector<std::string>* aDateien = nullptr);

    bool InbetriebnahmeFrei() const { return m_bInbetriebnahmeFrei; }

private:
    void Spannbock(int n);
    void SpannbockAllgemein();
    void Inbetriebnahme();
    void SpeichereUndAktualisiere(bool bBearbeitung);

    CKonfigurationDoc& m_doc;
    IKonfigurationOberflaeche& m_ui;
    // Set once the password was given for commissioning; closing the screen forgets it.
    bool m_bInbetriebnahmeFrei = false;
};
