#include "NcProgrammLauf.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/datenmodell/MakroEintrag.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/nc/NcProgramm.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "plattform/Dateisuche.h"
#include "plattform/Namenspruefung.h"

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
    const CKonfigurationZeiger& z = inst.Kontext().m_KonfigurationZeiger;
    CAufspannplatzVerwaltung& verwaltung = *z.g_pAufspannplatzVerwaltung;
    auto& plaetze = verwaltung.m_aAufspannplaetze;

    // Every pass is read before any place changes: a bad name or a faulty pass writes nothing.
    std::vector<std::unique_ptr<CBgDaten>> aBg;
    for (const std::string& name : aBgNamen) {
        r.strWo = name;
        if (!plattform::IstZulaessigerNamensteil(name) || !plattform::PasstMuster(name, CBgKopfListe::MUSTER_ALLE)) {
            r.Fehler.Setze(FEHLERORT_BG_NAME, 14); // file not found or name not allowed
            r.Fehler.m_strInfo = inst.Text(CKopfloseInstallation::IDS_KEIN_BG_NAME, {name});
            return r;
        }
        int nErgebnis = 1;
        auto bg = inst.LeseBg(name, nErgebnis);
        if (nErgebnis != 0 || bg->m_nStatus == CBgDaten::STATUS_FEHLER) {
            r.Fehler = ErsterFehler(*bg);
            return r;
        }
        if (aBg.size() >= plaetze.size()) {
            r.Fehler.Setze(34004, 35);
            return r;
        }
        aBg.push_back(std::move(bg));
    }

    for (CAufspannplatz& platz : plaetze) {
        platz.LoescheLeerbereiche();
        platz.m_apBgDaten = {};
        platz.m_nStatus = 0;
        platz.m_nAnzahlBg = 0;
        platz.m_bElementArt1 = platz.m_bElementArt2 = 0;
        platz.m_nSpannbockgruppe = 0;
    }
    // The clamps stay where they are: every list holds the stored positions.
    const std::vector<CSpannbockDaten>& aSpannboecke = *z.g_pSpannbockDatenArray;
    for (auto& liste : z.pSpannbockVerwaltung->m_aSpannbockListen) {
        liste.assign(aSpannboecke.size(), CSpannbock());
        for (std::size_t i = 0; i < aSpannboecke.size(); ++i)
            liste[i].m_dPosition = aSpannboecke[i].m_dPosition;
    }

    CNcProgramm pruefer(inst.Umgebung().Nc());
    for (std::size_t p = 0; p < aBg.size(); ++p) {
        r.strWo = aBgNamen[p];
        CAufspannplatz& platz = plaetze[p];
        CBgDaten& bg = *aBg[p];
        bg.m_nAufspannplatz = static_cast<short>(p);
        platz.m_apBgDaten[0] = std::move(aBg[p]);
        platz.m_nStatus = PLATZ_GERUESTET;
        platz.m_nAnzahlBg = 1;
        platz.m_nSpannbockgruppe = static_cast<std::int16_t>(std::min<std::size_t>(p, 3) + 1);
        double dVon = 0.0, dBis = bg.m_dLaenge;
        for (const auto& pElement : bg.m_aBasisEintraege) {
            CBasisEintrag& e = *pElement;
            if (e.GibStatus() != 0)
                continue;
            e.m_nAufspannplatz = static_cast<short>(p);
            if (!MarkiereBezugsende(e, platz.m_bElementArt1, platz.m_bElementArt2)) {
                r.strWo = inst.Text(CKopfloseInstallation::IDS_ELEMENT,
                                    {r.strWo, *e.m_pstrElementname, *e.m_pstrBasisDatei});
                r.Fehler.Setze(34002, 100);
                return r;
            }
            if (pruefer.BerechneBearbeitungsbereich(e) != 0 || pruefer.PruefeBearbeitbarkeit(e) != 0) {
                r.strWo = inst.Text(CKopfloseInstallation::IDS_ELEMENT,
                                    {r.strWo, *e.m_pstrElementname, *e.m_pstrBasisDatei});
                r.Fehler = pruefer.m_FehlerInfo.m_Daten;
                return r;
            }
            dVon = std::min(dVon, e.m_Bearbeitungsbereich[0]);
            dBis = std::max(dBis, e.m_Bearbeitungsbereich[3]);
            platz.m_aElementGruppe[0].push_back(&e);
        }
        platz.m_dBearbeitungVon = platz.m_dPosition + dVon;
        platz.m_dBearbeitungBis = platz.m_dPosition + dBis;
        platz.m_dVerfahrVon = platz.m_dPosition;
        platz.m_dVerfahrBis = platz.m_dPosition + bg.m_dLaenge;
        platz.m_abGruppeOk = {1, 1, 1};
        r.anPlatz.push_back(static_cast<int>(p) + 1);
    }

    {
        r.strWo = "MPF000" + std::to_string(nProgramm);
        CNcProgramm nc(inst.Umgebung().Nc());
        if (nc.ErzeugeHauptprogramm(static_cast<short>(nProgramm), 0) != 0) {
            r.Fehler = nc.m_FehlerInfo.m_Daten;
            return r;
        }
        r.aProgramme.push_back(nc.Programmpfad());
    }
    {
        r.strWo = "MPF0003";
        CNcProgramm nc(inst.Umgebung().Nc());
        if (nc.ErzeugeSpannbockVerfahrprogramm() != 0) {
            r.Fehler = nc.m_FehlerInfo.m_Daten;
            return r;
        }
        r.aProgramme.push_back(nc.Programmpfad());
    }
    r.strWo.clear();
    r.bOk = true;
    return r;
}
