#pragma once
// The real environment in which machining passes and their base entries are evaluated: the
// definition-file store, the machine and clamp data of the loaded configuration, the tool
// search over the open tool table, and the NC writer's checks (tool reach, direction vector,
// the "Verfahrbereich" statement). The program and headless tools build one over their
// program context; unit tests of the lower folders use their own fakes instead.
//
// Use:
//   CAuswertungsumgebung umgebung(kontext, basisDateien, texte, fehlerSenke, testausgabe);
//   if (!umgebung.Aktualisiere()) ...           // no configuration loaded or no tool table
//   CBgDaten bg; bg.m_pUmgebung = &umgebung.Basis();
//   bg.LeseDatei(...);                          // every macro call evaluated with the real checks
// Aktualisiere takes over the context's current configuration pointers, tool table and
// directories and the flag that shows errors at once; call it again after any of them changed
// (a configuration or tool table opened or closed). Basis() and Nc() keep their addresses for
// the life of the object, so passes may hold them.

#include "kern/datenmodell/BasisUmgebung.h"
#include "kern/datenmodell/Maschinenversatz.h"
#include "kern/datenmodell/WzTabellenSuche.h"
#include "kern/nc/NcPruefungen.h"
#include "kern/nc/NcUmgebung.h"
#include "kern/nc/NcVerfahrbereich.h"

struct CKonfigurationZeiger;
struct CProgrammKontext;

// The machine data port over the configuration: the Y offset of clamp data record 0
// ("Y-Nullposition") and of the machine data's reference vectors (one per variant), the
// tool-place counts, "Z-Max-Position Maschine" and the "Z-Nullposition" of clamp record 0.
// Reads the configuration at every call; answers 0 while it is not loaded.
class CKonfigurationsVersatz final : public IMaschinenversatz {
public:
    explicit CKonfigurationsVersatz(const CKonfigurationZeiger& zeiger) : m_Zeiger(zeiger) {}

    double GibSpannbockOffsetY() const override;
    double GibVarianteOffsetY(int nIndex) const override;
    int GibAnzahlVarianten() const override;
    int GibAnzahlWerkzeugplaetze() const override;
    int GibAnzahlMagazinplaetze() const override;
    double GibZMaxPosition() const override;
    double GibSpannbockZNullposition() const override;

private:
    const CKonfigurationZeiger& m_Zeiger;
};

class CAuswertungsumgebung {
public:
    // Everything given must outlive the object. basisDateien is the loaded definition-file
    // store (the start loader's typed list), texte the string table of the current language,
    // senke where errors are shown at once while the context's g_bFehlerAnzeigen is set (and
    // where the NC checks report), testausgabe where "Testausgabe" statements go.
    CAuswertungsumgebung(const CProgrammKontext& kontext, CBasisDateiListe& basisDateien,
                         const plattform::CStringtabelle& texte, IFehlerSenke& senke,
                         ITestausgabe& testausgabe);
    CAuswertungsumgebung(const CAuswertungsumgebung&) = delete;
    CAuswertungsumgebung& operator=(const CAuswertungsumgebung&) = delete;

    // Takes over the context's current state; true when both environments are complete
    // (configuration loaded, tool table open), which the evaluation and the checks require.
    bool Aktualisiere();

    const CBasisUmgebung& Basis() const { return m_Basis; }
    const CNcUmgebung& Nc() const { return m_Nc; }

private:
    const CProgrammKontext& m_Kontext;
    IFehlerSenke& m_Senke;
    CKonfigurationsVersatz m_Versatz;
    CWzTabellenSuche m_WzSuche;
    CNcUmgebung m_Nc;
    CNcPruefungen m_Pruefungen{m_Nc};
    CNcVerfahrbereich m_Verfahrbereich{m_Nc};
    CBasisUmgebung m_Basis;
};
