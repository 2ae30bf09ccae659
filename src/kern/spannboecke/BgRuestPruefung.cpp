/*
 * Answers how often a pass is set up, decides whether it may be set up once more, and deletes pass
 * files. The decision adds the set-ups still in work to the produced count from the head list and
 * compares the sum with the target and with the preceding variant. Deleting checks the name and
 * the places first, then closes editors, removes the file and finally updates the head list.
 * Nothing is stored here; the state lives in the objects handed in.
 */
#include "kern/spannboecke/BgRuestPruefung.h"

#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/fehler/FehlerSenke.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "plattform/Dateisuche.h"
#include "plattform/Namenspruefung.h"
#include "plattform/System.h"
#include "plattform/Zahlen.h"

#include <cstring>

namespace {

// The passes set up on a place: at most two, the first one first.
template <typename F>
void FuerJedenBg(const CAufspannplatz& p, F f)
{
    // A negative count is taken as 0, as the cast would otherwise turn it into a huge number.
    const std::size_t n = p.m_nAnzahlBg < 0 ? 0 : static_cast<std::size_t>(p.m_nAnzahlBg);
    for (std::size_t i = 0; i < p.m_apBgDaten.size() && i < n; ++i)
        if (p.m_apBgDaten[i] != nullptr)
            f(*p.m_apBgDaten[i]);
}

// A name shorter than n gives an empty text, where substr alone would throw.
std::string AbZeichen(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(n) : ""; }

} // namespace

int ZaehleGeruesteteBg(const CAufspannplatzVerwaltung* pPlaetze, const std::string& strBgName,
                       int nArt)
{
    if (pPlaetze == nullptr)
        return 0;
    int nAnzahl = 0;
    for (const CAufspannplatz& p : pPlaetze->m_aAufspannplaetze) {
        if (p.m_nStatus == 0)
            continue;
        if (nArt == 1) {
            if ((p.m_nStatus & (PLATZ_FERTIG_MPF0001 | PLATZ_FERTIG_MPF0002)) != 0)
                continue;
            // Both passes of a place are compared, so a place carrying the name twice counts
            // twice.
            FuerJedenBg(p, [&](const CBgDaten& bg) {
                if (bg.m_Kopfdaten.m_strBgName == strBgName)
                    ++nAnzahl;
            });
        } else if (nArt == 2) {
            ++nAnzahl;
        }
    }
    return nAnzahl;
}

int IstBgRuestenUnzulaessig(const CBgKopfListe& liste, const CAufspannplatzVerwaltung* pPlaetze,
                            const std::string& strBgName)
{
    const long nIndex = liste.SucheIndex(strBgName);
    // A name without a head entry has no target to exceed and is not refused.
    if (nIndex < 0)
        return 0;
    const CBgKopfdaten& k = liste[static_cast<std::size_t>(nIndex)];
    // The name is read by position: the first three characters are the prefix, the number starts
    // at index 3, the variant at index 9.
    const long nBgNummer = plattform::LeseLong(AbZeichen(k.m_strBgName, 3));
    const int nVariante = plattform::LeseInt(AbZeichen(k.m_strBgName, 9));
    const int nSoll = plattform::LeseInt(k.m_strSollAnzahl);
    const int nIst = plattform::LeseInt(k.m_strIstAnzahl);
    // With 3 produced and 2 still set up the total is 5, which refuses a target of 5 and allows 6.
    const long nGesamt = static_cast<long>(nIst) + ZaehleGeruesteteBg(pPlaetze, strBgName, 1);

    // Variants are produced in order: a later one only while it stays below what the variant
    // before it has produced.
    if (nIndex > 0) {
        // Only the entry directly before is looked at, so variants of one pass must stand next to
        // each other in the list, in order.
        const CBgKopfdaten& v = liste[static_cast<std::size_t>(nIndex - 1)];
        if (v.m_strBgName.compare(0, 3, k.m_strBgName, 0, 3) == 0 &&
            plattform::LeseLong(AbZeichen(v.m_strBgName, 3)) == nBgNummer) {
            const int nVorIst = plattform::LeseInt(v.m_strIstAnzahl);
            if (plattform::LeseInt(AbZeichen(v.m_strBgName, 9)) == nVariante || nVorIst == 0 ||
                nGesamt >= nVorIst)
                return 1;
        }
    }
    return nGesamt >= nSoll ? 1 : 0;
}

int LoescheBgDatei(const std::string& strBgName, const CBgLoeschUmgebung& u)
{
    auto fehler = [&](short nNr, const std::string& datei, const std::string& info) {
        if (u.pFehler != nullptr) {
            CFehlerDaten d;
            d.Setze(FEHLERORT_BG_LOESCHEN, nNr);
            d.m_strDatei = datei;
            d.m_strInfo = info;
            u.pFehler->ZeigeFehler(d);
        }
        return 0;
    };
    // The name becomes a path: only a pass file name of the order directory may.
    if (!plattform::IstZulaessigerNamensteil(strBgName) ||
        !plattform::PasstMuster(strBgName, CBgKopfListe::MUSTER_ALLE) || u.pAuftragVerzeichnis == nullptr)
        return fehler(2, {}, strBgName);
    const std::filesystem::path pfad = std::filesystem::path(*u.pAuftragVerzeichnis) / strBgName;

    if (u.pPlaetze != nullptr) {
        for (const CAufspannplatz& p : u.pPlaetze->m_aAufspannplaetze) {
            const bool bErster = p.m_nStatus != 0 && p.m_apBgDaten[0] != nullptr &&
                                 p.m_apBgDaten[0]->m_Kopfdaten.m_strBgName == strBgName;
            if (bErster || p.m_nStatus == PLATZ_GERUESTET) {
                if (u.pAnzeige != nullptr)
                    u.pAnzeige->Meldung(IDS_BG_NOCH_GERUESTET, strBgName);
                return 0;
            }
        }
    }

    if (u.pAnzeige != nullptr)
        u.pAnzeige->SchliesseEditoren(pfad);
    int nErrno = 0;
    // The list is touched only after the file is really gone; on a failure the head stays and the
    // system's error text is reported.
    if (!plattform::EntferneDatei(pfad, &nErrno))
        return fehler(1, pfad.string(), std::strerror(nErrno));
    if (u.pListe != nullptr) {
        CBgKopfdaten k;
        k.m_strBgName = strBgName;
        u.pListe->AktualisiereBgKopfListe(1, &k);
    }
    return 1;
}
