/*
 * Holds the pass heads in a vector sorted by name and fills it from the files of the order
 * directory or from heads handed over. Lookups and insertion use binary search, so whatever
 * changes the vector has to leave it sorted. The two update methods change the entries first, then
 * recompute the variant flags, which compare neighbours, and refresh the screens last. The flag
 * setters write into an entry in place, which is harmless to the order because the name stays as
 * it is.
 */
#include "kern/datenmodell/BgKopfListe.h"

#include "kern/datenmodell/BasisUmgebung.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/StatusDateiSchnittstelle.h"
#include "kern/fehler/FehlerSenke.h"
#include "plattform/Dateisuche.h"
#include "plattform/System.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace {

bool IstJobName(const std::string& name) { return name.compare(0, 3, "BGS") == 0; }

// Serves both the full sort and the insertion search in Setze; the two must agree on the order, or
// Setze would miss an existing name and insert it twice.
bool Kleiner(const std::unique_ptr<CBgKopfdaten>& a, const std::unique_ptr<CBgKopfdaten>& b)
{
    return CBgKopfListe::VergleicheBgKopfdaten(*a, *b) < 0;
}

// Whether the loader gives the file its upper-case name first: a lower-case 'g' second, or
// (by kind) a lower-case third letter of the prefixes "BGE"/"BGS" or "BGS".
bool BrauchtGrossnamen(int nArt, const std::string& name)
{
    if (name.size() < 3)
        return false;
    if (name[1] == 'g' || name[2] == 's')
        return true;
    return nArt == 0 && name[2] == 'e';
}

std::string Gross(std::string s)
{
    // Changes ASCII letters only, so digits, the dot and bytes of multi-byte characters pass
    // through and the length stays the same.
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

} // namespace

int CBgKopfListe::VergleicheBgKopfdaten(const CBgKopfdaten& a, const CBgKopfdaten& b)
{
    // std::string compares its characters as unsigned bytes.
    return a.m_strBgName.compare(b.m_strBgName);
}

long CBgKopfListe::SucheIndex(const std::string& strBgName) const
{
    // The coordination asks inside its 100 ms tick: a binary search over the sorted list.
    auto it = std::lower_bound(m_aKoepfe.begin(), m_aKoepfe.end(), strBgName,
                               [](const std::unique_ptr<CBgKopfdaten>& p, const std::string& n) {
                                   // Must order names exactly as VergleicheBgKopfdaten does, since
                                   // the list was sorted by that.
                                   return p->m_strBgName.compare(n) < 0;
                               });
    // lower_bound gives the first name not less than the one sought, which may be its successor;
    // only the equality test tells a hit from a gap.
    if (it == m_aKoepfe.end() || (*it)->m_strBgName != strBgName)
        return -1;
    return static_cast<long>(it - m_aKoepfe.begin());
}

const CBgKopfdaten* CBgKopfListe::Suche(const std::string& strBgName) const
{
    const long i = SucheIndex(strBgName);
    // The vector holds pointers, so inserting or removing other entries does not move this head;
    // replacing or removing the entry itself ends its life.
    return i < 0 ? nullptr : m_aKoepfe[static_cast<std::size_t>(i)].get();
}

CBgKopfdaten* CBgKopfListe::SucheVeraenderbar(const std::string& strBgName)
{
    const long i = SucheIndex(strBgName);
    return i < 0 ? nullptr : m_aKoepfe[static_cast<std::size_t>(i)].get();
}

void CBgKopfListe::Setze(const CBgKopfdaten& kopf)
{
    // The copy is complete before the list is touched, so kopf may even refer to an entry of this
    // list.
    auto neu = std::make_unique<CBgKopfdaten>(kopf);
    auto it = std::lower_bound(m_aKoepfe.begin(), m_aKoepfe.end(), neu, Kleiner);
    if (it != m_aKoepfe.end() && (*it)->m_strBgName == kopf.m_strBgName)
        *it = std::move(neu); // a new record in place of the old one, without its list symbol
    else
        m_aKoepfe.insert(it, std::move(neu));
}

void CBgKopfListe::EntferneJobKoepfe()
{
    // Removal keeps the remaining entries in their relative order, so no new sort is needed.
    std::erase_if(m_aKoepfe, [](const auto& p) { return IstJobName(p->m_strBgName); });
}

int CBgKopfListe::AktualisiereBgKopfListe(int nArt, const CBgKopfdaten* pKopf,
                                          IFortschrittsbalken* pFortschritt)
{
    bool bGeaendert = false;
    long nHinweis = 0;
    std::string strHinweis;

    if (nArt == 0 && pKopf != nullptr) {
        // Setze destroys an older entry of the same name, and pKopf is read again afterwards, so
        // it has to point to a head outside the list.
        Setze(*pKopf);
        bGeaendert = true;
        nHinweis = 1;
        strHinweis = pKopf->m_strBgName;
        // Told after the list is sorted again: the status file looks heads up in it.
        if (m_umgebung.pStatus != nullptr)
            m_umgebung.pStatus->AktualisiereBg(*pKopf);
    } else if (nArt == 0) {
        m_aKoepfe.clear();
        // The list was emptied just before, so an order directory that is unset or does not exist
        // leaves it empty, and the screens are still told.
        LadeDateien(0, pFortschritt);
        bGeaendert = true;
    } else if (nArt == 1 && pKopf != nullptr) {
        const long i = SucheIndex(pKopf->m_strBgName);
        if (i >= 0) {
            // The name is copied before the erase because the hint needs it after the entry is
            // gone. A name that is not listed leaves bGeaendert false and nothing is refreshed.
            strHinweis = m_aKoepfe[static_cast<std::size_t>(i)]->m_strBgName;
            m_aKoepfe.erase(m_aKoepfe.begin() + i);
            bGeaendert = true;
            nHinweis = 1;
        }
    } else if (nArt == 1) {
        m_aKoepfe.clear();
        bGeaendert = true;
    } else if (nArt == 2) {
        // The old job entries go first, so those whose files no longer exist do not survive the
        // reload.
        EntferneJobKoepfe();
        LadeDateien(2, pFortschritt);
        bGeaendert = true;
    }

    if (bGeaendert) {
        // An added or removed entry can change the flag of the one before it, so the flags are
        // renewed before the screens read the list.
        SetzeVariantenMerker();
        AktualisiereBgListenFenster(nHinweis, nHinweis == 1 ? &strHinweis : nullptr);
    }
    return 0;
}

int CBgKopfListe::AktualisiereBgKopfListe(int nArt, const std::vector<CBgKopfdaten>& koepfe)
{
    // Other kinds leave the list and the screens untouched.
    if (nArt != 2)
        return 0;
    EntferneJobKoepfe();
    // A job head of a name already listed replaces that entry: one entry per name.
    for (const CBgKopfdaten& k : koepfe)
        Setze(k);
    SetzeVariantenMerker();
    AktualisiereBgListenFenster(0, nullptr);
    return 0;
}

void CBgKopfListe::LadeDateien(int nArt, IFortschrittsbalken* pFortschritt)
{
    // The process keeps its working directory: the order directory is joined to every name.
    if (m_umgebung.pAuftragVerzeichnis == nullptr || m_umgebung.pAuftragVerzeichnis->empty())
        return;
    const std::filesystem::path verzeichnis(*m_umgebung.pAuftragVerzeichnis);
    std::error_code ec;
    // With the error code overload a failing query yields false instead of throwing.
    if (!std::filesystem::is_directory(verzeichnis, ec))
        return;

    const std::vector<std::string> namen =
        plattform::SucheDateien(verzeichnis, nArt == 2 ? MUSTER_JOB : MUSTER_ALLE);
    int nSchritt = 0;
    if (pFortschritt != nullptr) {
        pFortschritt->SetzePosition(0);
        const int n = static_cast<int>(namen.size());
        pFortschritt->SetzeBereich(0, n);
        // Aims at about twenty steps: 100 files give a step every 5, 45 files every 2 and so 22
        // steps. Below 20 files the width is 0, and the loop tests for that before it takes the
        // remainder.
        nSchritt = n / 20;
        pFortschritt->SetzeSchrittweite(nSchritt);
    }

    IFehlerSenke* pSofort =
        m_umgebung.pbFehlerAnzeigen != nullptr && *m_umgebung.pbFehlerAnzeigen ? m_umgebung.pFehler
                                                                               : nullptr;
    // Declared before the reader that points to it, so it is destroyed after it.
    CBasisUmgebung leserUmgebung;
    leserUmgebung.pFehlerSofort = pSofort;
    CBgDaten leser;
    leser.m_pUmgebung = &leserUmgebung;

    std::vector<std::unique_ptr<CBgKopfdaten>> neue;
    neue.reserve(namen.size());
    int nGefunden = 0;
    for (const std::string& gefunden : namen) {
        ++nGefunden;
        if (pFortschritt != nullptr && nSchritt > 0 && nGefunden % nSchritt == 0)
            pFortschritt->Schritt();

        const std::size_t punkt = gefunden.rfind('.');
        // Counts the characters after the last dot: "BG000101.01" has two and goes on,
        // "BG000101.1" has one and is passed over.
        if (punkt == std::string::npos || gefunden.size() - punkt - 1 != 2)
            continue;
        std::string name = gefunden;
        if (BrauchtGrossnamen(nArt, name)) {
            const std::string gross = Gross(name);
            if (gross != name) {
                // Two names that differ in case are two files here: the other one is never
                // replaced, and this one is left as it is and not listed.
                int nErrno = 0;
                if (!plattform::BenenneUmOhneErsetzen(verzeichnis / name, verzeichnis / gross,
                                                      &nErrno)) {
                    // Goes to the error dialog whatever pbFehlerAnzeigen says; that switch governs
                    // only the reader's own messages.
                    if (m_umgebung.pFehler != nullptr) {
                        CFehlerDaten d;
                        d.Setze(FEHLERORT_UMBENENNUNG, 1);
                        d.m_strDatei = (verzeichnis / name).string();
                        d.m_strInfo = gross;
                        d.m_strWert = std::strerror(nErrno);
                        m_umgebung.pFehler->ZeigeFehler(d);
                    }
                    continue;
                }
                // Taken over only once the rename succeeded, so that the reader opens the file
                // under the name it now has.
                name = gross;
            }
        }
        std::unique_ptr<CBgKopfdaten> kopf = leser.LeseKopfdaten(verzeichnis / name, true);
        if (kopf != nullptr)
            neue.push_back(std::move(kopf));
    }

    // Kind 2 keeps the other entries; a loaded head replaces one of the same name.
    if (m_aKoepfe.empty()) {
        // With nothing to merge, one sort at the end replaces a search and an insertion per head.
        m_aKoepfe = std::move(neue);
        std::sort(m_aKoepfe.begin(), m_aKoepfe.end(), Kleiner);
    } else {
        for (const auto& k : neue)
            Setze(*k);
    }
}

void CBgKopfListe::SetzeVariantenMerker()
{
    for (std::size_t i = 0; i < m_aKoepfe.size(); ++i) {
        CBgKopfdaten& k = *m_aKoepfe[i];
        // Cleared first, so the last entry and one whose variant was removed do not keep an old 1.
        k.m_nVarianteFolgt = 0;
        if (i + 1 < m_aKoepfe.size()) {
            // The first 8 characters: prefix and pass number.
            const std::string& naechster = m_aKoepfe[i + 1]->m_strBgName;
            // "BG000101.01" followed by "BG000101.02" gets 1, the second gets 0 if "BG000102.01"
            // comes next. Names shorter than 8 characters are compared as far as they go.
            k.m_nVarianteFolgt = k.m_strBgName.compare(0, 8, naechster, 0, 8) == 0 ? 1 : 0;
        }
    }
}

void CBgKopfListe::SetzeBgRuestFehler(int nWert, const std::string& strBgName)
{
    CBgKopfdaten* k = SucheVeraenderbar(strBgName);
    if (k == nullptr || k->m_nRuestFehler == nWert)
        return;
    k->m_nRuestFehler = nWert;
    // A copy of its own keeps the hint valid even if strBgName refers to a string that changes
    // during the refresh.
    const std::string name = strBgName;
    AktualisiereBgListenFenster(1, &name);
}

void CBgKopfListe::SetzeBgTestruestMerker(int nWert, const std::string& strBgName)
{
    CBgKopfdaten* k = SucheVeraenderbar(strBgName);
    if (k == nullptr || k->m_nTestruestMerker == nWert)
        return;
    k->m_nTestruestMerker = nWert;
    const std::string name = strBgName;
    AktualisiereBgListenFenster(1, &name);
}

void CBgKopfListe::SetzeBgListenSymbol(int nWert, const std::string& strBgName)
{
    if (CBgKopfdaten* k = SucheVeraenderbar(strBgName))
        k->m_nListenSymbol = nWert;
}

void CBgKopfListe::AktualisiereBgListenFenster(long nHinweis, const std::string* pBgName)
{
    // The methods here pass the address of a local string as the name, so a screen that needs it
    // after the call has to copy it.
    IBgListenFenster* f = m_umgebung.pFenster;
    if (f == nullptr)
        return;
    f->AktualisiereFenster(EBgListenFenster::BgCreate, nHinweis, pBgName);
    f->AktualisiereFenster(EBgListenFenster::Bearbeitung, nHinweis, pBgName);
    f->AktualisiereFenster(EBgListenFenster::JobWandlung, 0, nullptr);
}
