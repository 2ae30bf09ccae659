#include "NcProgrammLauf.h"

#include "kern/anwendung/ProduktionsAnschluss.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/datenmodell/MakroEintrag.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "plattform/Dateisuche.h"
#include "plattform/Namenspruefung.h"
#include "plattform/TextNummern.h"

#include <algorithm>
#include <memory>

namespace {

// The first error of a pass: its own record, else that of its first faulty call.
CFehlerDaten ErsterFehler(const CBgDaten& bg)
{
    for (const auto& m : bg.m_aMakroEintraege)
        if (const CQEXFehlerInfo* p = m->GibErstenFehler())
            return p->m_Daten;
    return bg.m_Fehler.m_Daten;
}

} // namespace

CNcLaufErgebnis SchreibeNcProgramme(CKopfloseInstallation& inst,
                                    const std::vector<std::string>& aBgNamen, int nProgramm)
{
    CNcLaufErgebnis r;
    if (nProgramm != 1 && nProgramm != 2) {
        r.strWo = "--programm";
        r.Fehler.Setze(3009, 1);
        return r;
    }
    CAufspannplatzVerwaltung* pPlaetze = inst.Kontext().m_KonfigurationZeiger.g_pAufspannplatzVerwaltung;

    // Every pass is read before any place changes: a bad name or a faulty pass writes nothing.
    std::vector<std::unique_ptr<CBgDaten>> aBg;
    for (const std::string& name : aBgNamen) {
        r.strWo = name;
        if (!plattform::IstZulaessigerNamensteil(name) || !plattform::PasstMuster(name, CBgKopfListe::MUSTER_ALLE)) {
            r.Fehler.Setze(FEHLERORT_BG_NAME, 14); // file not found or name not allowed
            r.Fehler.m_strInfo = inst.Text(IDS_KOPFLOS_KEIN_BG_NAME, {name});
            return r;
        }
        int nErgebnis = 1;
        auto bg = inst.LeseBg(name, nErgebnis);
        if (nErgebnis != 0 || bg->m_nStatus == CBgDaten::STATUS_FEHLER) {
            r.Fehler = ErsterFehler(*bg);
            return r;
        }
        aBg.push_back(std::move(bg));
    }

    // The production's own road: each pass set up by the set-up with its clamp search, the
    // programs written by the production services as the coordination asks for them. The
    // passes come off again afterwards, whatever the outcome, so that each run starts from
    // the table as it was loaded.
    CProduktionsAnschluss& produktion = inst.Programm().Produktion();
    std::vector<short> aGeruestet;
    struct CAbruesten {
        CProduktionsAnschluss& produktion;
        CAufspannplatzVerwaltung* pPlaetze;
        std::vector<short>& aPlaetze;
        ~CAbruesten()
        {
            if (pPlaetze == nullptr)
                return;
            for (auto it = aPlaetze.rbegin(); it != aPlaetze.rend(); ++it)
                if (const CAufspannplatzUmgebung* u = produktion.RuestUmgebung())
                    pPlaetze->Abruesten(*it, ABRUESTEN_ERZWUNGEN, false, *u);
        }
    } abruesten{produktion, pPlaetze, aGeruestet};

    for (std::size_t i = 0; i < aBg.size(); ++i) {
        r.strWo = aBgNamen[i];
        const CAufspannplatzUmgebung* u = produktion.RuestUmgebung();
        if (pPlaetze == nullptr || u == nullptr) {
            r.Fehler.Setze(34004, 35);
            return r;
        }
        std::vector<char> abVersuchen(std::max<std::size_t>(10, pPlaetze->m_aAufspannplaetze.size()), 1);
        const short nPlatz = pPlaetze->Ruesten(*aBg[i], abVersuchen, false, false, *u);
        if (nPlatz < 0) {
            r.Fehler = pPlaetze->m_FehlerInfo.m_Daten;
            return r;
        }
        aGeruestet.push_back(nPlatz);
        r.anPlatz.push_back(nPlatz + 1);
    }

    const std::filesystem::path nc = inst.Kontext().m_Verzeichnisse.g_strNcPfad;
    // A service answers only failed; its reason is the last error it showed.
    auto schreibe = [&](const std::string& name, const auto& dienst) {
        r.strWo = name;
        const std::size_t nVorher = inst.AnzahlFehler();
        if (dienst() != 0) {
            r.Fehler = inst.AnzahlFehler() > nVorher ? inst.LetzterFehler() : CFehlerDaten{};
            return false;
        }
        r.aProgramme.push_back(nc / name);
        return true;
    };
    // Mode 0: the main program as a set-up sends it.
    if (!schreibe("MPF000" + std::to_string(nProgramm),
                  [&] { return produktion.ErzeugeHauptprogramm(nProgramm, 0); }) ||
        !schreibe("MPF0003", [&] { return produktion.ErzeugeSpannbockVerfahrprogramm(); }))
        return r;
    r.strWo.clear();
    r.bOk = true;
    return r;
}
