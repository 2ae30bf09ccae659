/*
 * Loads, checks, upgrades and saves a machine configuration kept in three archives: the
 * configuration itself, the machine type data and the program settings. New and open both run
 * through Lade, which reads the configuration, reconciles its counts, fills the clamp lists,
 * publishes pointers to the members and then reads the other two archives. The file name alone
 * decides which members an archive carries, for reading as for writing. Loading works on copies,
 * so a damaged archive leaves the members as they were. A numbered file older than the current
 * number is read and then written again under the current one. Each way out of Lade releases the
 * start lock once.
 */
#include "kern/konfiguration/KonfigurationDoc.h"

#include "plattform/Dateisuche.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The clamp data array: its count, then each record.
void SchreibeSpannbockDaten(plattform::CArchiv& ar, std::vector<CSpannbockDaten>& aDaten)
{
    ar.SchreibeCount(static_cast<std::uint32_t>(aDaten.size()));
    for (CSpannbockDaten& d : aDaten)
        d.Serialize(ar);
}

// Record by record, stopping at the first fault: a damaged count allocates nothing.
std::vector<CSpannbockDaten> LeseSpannbockDaten(plattform::CArchiv& ar)
{
    std::vector<CSpannbockDaten> aDaten;
    const std::uint32_t nAnzahl = ar.LeseCount();
    // A fault can leave a half-read record at the end of the array; LadeArchiv checks the archive
    // afterwards and then drops the whole array.
    for (std::uint32_t i = 0; i < nAnzahl && ar.IstFehlerfrei(); ++i) {
        aDaten.emplace_back();
        aDaten.back().Serialize(ar);
    }
    return aDaten;
}

} // namespace

CKonfigurationDoc::CKonfigurationDoc(fs::path konfigurationVerzeichnis,
                                     fs::path sicherungVerzeichnis, CKonfigurationZeiger& zeiger,
                                     IKonfigurationRueckfragen& rueckfragen)
    : m_konfigurationVerzeichnis(std::move(konfigurationVerzeichnis)),
      m_sicherungVerzeichnis(std::move(sicherungVerzeichnis)), m_Zeiger(zeiger),
      m_Rueckfragen(rueckfragen)
{
}

CKonfigurationDoc::~CKonfigurationDoc()
{
    // Lade stores addresses of this object's members in the pointer block, so they are replaced by
    // the defaults before the members go.
    m_Zeiger = CKonfigurationZeiger{};
}

fs::path CKonfigurationDoc::Pfad(std::string_view strName, int nNummer) const
{
    return m_konfigurationVerzeichnis / (std::string(strName) + "_" + std::to_string(nNummer));
}

// Picks the file with the highest number that does not exceed nAktuell. With nAktuell 7 and _5
// already held, _6 replaces it, _4 does not, and _9 is refused. Without a match the path still
// names the file of the current number, so that LeseArchiv reports it as missing.
CKonfigurationDoc::Fund CKonfigurationDoc::SucheNeuesteDatei(const fs::path& verzeichnis,
                                                             std::string_view strName,
                                                             int nAktuell)
{
    Fund fund;
    fund.pfad = verzeichnis / (std::string(strName) + "_" + std::to_string(nAktuell));
    for (const std::string& name :
         plattform::SucheDateien(verzeichnis, std::string(strName) + "*")) {
        // A name with a dot is no candidate, which leaves out copies such as those ending in
        // ".bak".
        if (name.find('.') != std::string::npos)
            continue;
        const auto unterstrich = name.find('_');
        if (unterstrich == std::string::npos || unterstrich + 1 == name.size())
            continue;
        const int nNummer = plattform::LeseInt(std::string_view(name).substr(unterstrich + 1));
        if (nNummer > nAktuell || nNummer <= fund.nNummer)
            continue;
        fund.pfad = verzeichnis / name;
        fund.nNummer = nNummer;
    }
    return fund;
}

// The name only has to contain one of the two texts, so a backup with ".bak" at its end is still
// recognised. Everything else counts as a configuration, including a file the user named freely.
CKonfigurationDoc::Archivart CKonfigurationDoc::ArtNachName(const fs::path& datei)
{
    const std::string name = datei.filename().string();
    if (name.find(strMaschineData) != std::string::npos)
        return Archivart::MaschineData;
    if (name.find(strProgrammEinstellungen) != std::string::npos)
        return Archivart::ProgrammEinstellungen;
    return Archivart::Konfiguration;
}

int CKonfigurationDoc::NummerAmEnde(const fs::path& datei)
{
    const std::string name = datei.filename().string();
    // Walks back over the trailing digits: "abc_12" yields 12. A name that ends in no digit hands
    // LeseInt an empty text.
    std::size_t nAnfang = name.size();
    while (nAnfang > 0 && name[nAnfang - 1] >= '0' && name[nAnfang - 1] <= '9')
        --nAnfang;
    return plattform::LeseInt(std::string_view(name).substr(nAnfang));
}

bool CKonfigurationDoc::Serialize(plattform::CArchiv& ar, const fs::path& datei)
{
    const Archivart art = ArtNachName(datei);
    if (ar.IstSpeichernd()) {
        switch (art) {
        case Archivart::MaschineData:
            m_ZedivorevDatenTyp.Serialize(ar);
            break;
        case Archivart::ProgrammEinstellungen:
            m_Programmeinstellungen.Serialize(ar);
            break;
        case Archivart::Konfiguration:
            // Written files carry maxima that match the clamp records, even when the records were
            // changed or resized since the last calculation.
            BerechneMaxima();
            // Machine data, clamp records, places: LadeArchiv reads in this same order, so a
            // change here needs the same change there.
            m_ZedivorevDaten.Serialize(ar);
            SchreibeSpannbockDaten(ar, m_aSpannbockDaten);
            m_AufspannplatzVerwaltung.Serialize(ar);
            break;
        }
        return true;
    }
    return LadeArchiv(ar, art);
}

// Whether records carry class records is read from the file itself: every file this program
// writes has them, whatever its name, and only files of the oldest versions have none. Going
// by the name alone would misread a configuration saved under a name without a number.
bool CKonfigurationDoc::LadeArchiv(plattform::CArchiv& ar, Archivart art)
{
    switch (art) {
    case Archivart::MaschineData: {
        ar.SetzeMitKlassen(ar.BeginntMitKlasse(CZedivorevDatenTyp::Klasse));
        // The copy starts from the present values and replaces the member only after the archive
        // was read without a fault and to its very end. Leftover bytes count as a failure too.
        CZedivorevDatenTyp typ = m_ZedivorevDatenTyp;
        typ.Serialize(ar);
        if (!ar.IstFehlerfrei() || !ar.IstAmEnde())
            return false;
        m_ZedivorevDatenTyp = typ;
        return true;
    }
    case Archivart::ProgrammEinstellungen: {
        ar.SetzeMitKlassen(ar.BeginntMitKlasse(CProgrammeinstellungen::Klasse));
        CProgrammeinstellungen einstellungen = m_Programmeinstellungen;
        einstellungen.Serialize(ar);
        // A file without class records holds nothing that is read; whatever it holds stays.
        if (!ar.IstFehlerfrei() || (ar.MitKlassen() && !ar.IstAmEnde()))
            return false;
        m_Programmeinstellungen = einstellungen;
        return true;
    }
    case Archivart::Konfiguration: {
        ar.SetzeMitKlassen(ar.BeginntMitKlasse(CZedivorevDaten::Klasse));
        CZedivorevDaten maschine = m_ZedivorevDaten;
        maschine.Serialize(ar);
        std::vector<CSpannbockDaten> aSpannbockDaten = LeseSpannbockDaten(ar);
        CAufspannplatzVerwaltung plaetze = m_AufspannplatzVerwaltung;
        plaetze.Serialize(ar);
        if (!ar.IstFehlerfrei() || !ar.IstAmEnde())
            return false;
        // The three parts are taken over together, after the check, so counts and records of
        // different files never mix.
        m_ZedivorevDaten = std::move(maschine);
        m_aSpannbockDaten = std::move(aSpannbockDaten);
        m_AufspannplatzVerwaltung = std::move(plaetze);
        return true;
    }
    }
    return false;
}

CKonfigurationDoc::Lesen CKonfigurationDoc::LeseArchiv(const fs::path& pfad)
{
    auto ar = plattform::CArchiv::LadeDatei(pfad);
    if (!ar)
        return Lesen::fehlt;
    if (Serialize(*ar, pfad))
        return Lesen::gelesen;
    // An archive without a fault of its own gets here when data was left over after the last
    // record, hence the fixed text.
    const char* grund = ar->IstFehlerfrei() ? "invalidFile" : plattform::ArchivFehlerText(ar->Fehler());
    m_Rueckfragen.ZeigeArchivFehler(pfad, false, grund);
    return Lesen::fehler;
}

bool CKonfigurationDoc::SchreibeArchiv(const fs::path& pfad)
{
    plattform::CArchiv ar;
    Serialize(ar, pfad);
    std::string fehler;
    if (!ar.SpeichereDatei(pfad, &fehler)) {
        m_Rueckfragen.ZeigeArchivFehler(pfad, true, fehler);
        return false;
    }
    // Any successful write clears the change mark. Callers that set it before writing therefore
    // keep it only when the write fails.
    m_bGeaendert = false;
    return true;
}

// Gives the start lock back and returns false, so that a failing load step can end with a single
// return. Lade must not release again when such a step has failed.
bool CKonfigurationDoc::Abbruch()
{
    m_Rueckfragen.GibStartSperreFrei();
    return false;
}

bool CKonfigurationDoc::OnNewDocument()
{
    return Lade(nullptr);
}

bool CKonfigurationDoc::OnOpenDocument(const fs::path& pfad)
{
    return Lade(&pfad);
}

// Every write is atomic and a failed one is reported; the later ones still run, and the save
// succeeds only when all five did.
bool CKonfigurationDoc::OnSaveDocument(const fs::path& pfad)
{
    const auto sicherung = [this](std::string_view strName, int nNummer) {
        return m_sicherungVerzeichnis /
               (std::string(strName) + "_" + std::to_string(nNummer) + ".bak");
    };
    bool bOk = SchreibeArchiv(Pfad(strMaschineData, nMaschineDataNummer));
    // The call stands left of &&, because with bOk in front an earlier failure would skip this
    // write.
    bOk = SchreibeArchiv(sicherung(strMaschineData, nMaschineDataNummer)) && bOk;
    bOk = SchreibeArchiv(sicherung(strKonfiguration, nKonfigurationNummer)) && bOk;
    bOk = SchreibeArchiv(Pfad(strProgrammEinstellungen, nProgrammEinstellungenNummer)) && bOk;
    bOk = SchreibeArchiv(pfad) && bOk;
    return bOk;
}

// A null pOffen means a new document: the newest configuration is searched for. Otherwise the
// given path is read, and the digits at its end serve as its number.
bool CKonfigurationDoc::Lade(const fs::path* pOffen)
{
    if (!pOffen)
        m_SpannbockVerwaltung.m_pDokument = this;

    std::error_code ec;
    // The error code overload does not throw; a directory that cannot be examined is treated like
    // a missing one.
    if (!fs::is_directory(m_konfigurationVerzeichnis, ec))
        return Abbruch();

    Fund konfiguration =
        pOffen ? Fund{*pOffen, NummerAmEnde(*pOffen)}
               : SucheNeuesteDatei(m_konfigurationVerzeichnis, strKonfiguration, nKonfigurationNummer);
    // LadeKonfiguration changes this path when it writes a file under the current number. Only a
    // new document takes it over as m_strPfad; an opened one keeps the path it was opened with.
    fs::path konfigurationPfad = konfiguration.pfad;
    if (!LadeKonfiguration(konfiguration.pfad, konfiguration.nNummer, konfigurationPfad))
        return false;

    // Needs the clamp count and the records as LadeKonfiguration has settled them.
    SetzeSpannbocklisten();
    if (pOffen)
        m_SpannbockVerwaltung.m_pDokument = this;
    m_Zeiger.g_pSpannbockDatenArray = &m_aSpannbockDaten;
    m_Zeiger.g_pZedivorevDaten = &m_ZedivorevDaten;
    m_Zeiger.pSpannbockVerwaltung = &m_SpannbockVerwaltung;
    m_Zeiger.g_pAufspannplatzVerwaltung = &m_AufspannplatzVerwaltung;

    if (!LadeMaschineData() || !LadeProgrammEinstellungen())
        return false;

    // Reached only when both other archives were loaded or newly created; the pointers to their
    // data are not set by a load that failed before.
    m_Zeiger.g_pAufspannplatzVerwaltung = &m_AufspannplatzVerwaltung;
    m_Zeiger.g_pProgrammeinstellungen = &m_Programmeinstellungen;
    m_Zeiger.g_pZedivorevDatenTyp = &m_ZedivorevDatenTyp;
    m_strPfad = pOffen ? *pOffen : konfigurationPfad;
    m_Rueckfragen.GibStartSperreFrei();
    return true;
}

bool CKonfigurationDoc::LadeKonfiguration(const fs::path& pfad, int nNummer,
                                          fs::path& konfigurationPfad)
{
    switch (LeseArchiv(pfad)) {
    case Lesen::gelesen:
        // An older file stays where it is; the current form is written beside it.
        if (nNummer < nKonfigurationNummer) {
            konfigurationPfad = Pfad(strKonfiguration, nKonfigurationNummer);
            SchreibeArchiv(konfigurationPfad);
        }
        // Runs after every read, so the values set here win over those in the file. The counts are
        // reconciled last, since that step may write the file again.
        LeiteMaschinendatenAb();
        GleicheAnzahlenAb(konfigurationPfad);
        return true;
    case Lesen::fehler:
        return Abbruch();
    case Lesen::fehlt:
        break;
    }

    if (!m_Rueckfragen.FrageJaNein(nFrageKonfigurationNeu)) {
        m_Rueckfragen.BeendeAnwendung();
        return Abbruch();
    }
    // Counts and arrays are set to the same sizes, 8 clamps and 10 places, as GleicheAnzahlenAb
    // does not run on this path.
    m_ZedivorevDaten.m_nAnzahlSpannboecke = 8;
    m_ZedivorevDaten.m_nAnzahlAufspannplaetze = 10;
    m_aSpannbockDaten.resize(8);
    m_AufspannplatzVerwaltung.m_aAufspannplaetze.resize(10);
    // A new configuration gets the same derived values as a loaded one.
    LeiteMaschinendatenAb();
    m_bGeaendert = true;
    konfigurationPfad = Pfad(strKonfiguration, nKonfigurationNummer);
    SchreibeArchiv(konfigurationPfad);
    m_Rueckfragen.ZeigeHinweis(nHinweisKonfigurationNeu);
    return true;
}

bool CKonfigurationDoc::LadeMaschineData()
{
    const Fund fund =
        SucheNeuesteDatei(m_konfigurationVerzeichnis, strMaschineData, nMaschineDataNummer);
    switch (LeseArchiv(fund.pfad)) {
    case Lesen::gelesen:
        if (fund.nNummer < nMaschineDataNummer)
            SchreibeArchiv(Pfad(strMaschineData, nMaschineDataNummer));
        return true;
    case Lesen::fehler:
        return Abbruch();
    case Lesen::fehlt:
        break;
    }
    if (!m_Rueckfragen.FrageJaNein(nFrageMaschineDataNeu)) {
        m_Rueckfragen.BeendeAnwendung();
        return Abbruch();
    }
    // This one setting survives the reset to defaults.
    const int bNcProtokoll = m_ZedivorevDatenTyp.m_bNcProtokoll;
    m_ZedivorevDatenTyp = CZedivorevDatenTyp{};
    m_ZedivorevDatenTyp.m_bNcProtokoll = bNcProtokoll;
    m_bGeaendert = true;
    SchreibeArchiv(Pfad(strMaschineData, nMaschineDataNummer));
    m_Rueckfragen.ZeigeHinweis(nHinweisMaschineDataNeu);
    return true;
}

bool CKonfigurationDoc::LadeProgrammEinstellungen()
{
    const Fund fund = SucheNeuesteDatei(m_konfigurationVerzeichnis, strProgrammEinstellungen,
                                        nProgrammEinstellungenNummer);
    switch (LeseArchiv(fund.pfad)) {
    case Lesen::gelesen:
        if (fund.nNummer < nProgrammEinstellungenNummer)
            SchreibeArchiv(Pfad(strProgrammEinstellungen, nProgrammEinstellungenNummer));
        return true;
    case Lesen::fehler:
        return Abbruch();
    case Lesen::fehlt:
        break;
    }
    // Unlike the other two archives, missing program settings are created without asking, from the
    // values the member holds at this moment.
    m_bGeaendert = true;
    SchreibeArchiv(Pfad(strProgrammEinstellungen, nProgrammEinstellungenNummer));
    return true;
}

void CKonfigurationDoc::LeiteMaschinendatenAb()
{
    m_ZedivorevDaten.m_dSpannbockAbstand = dSpannbockAbstand;
    for (int nr : {10, 11, 12, 13, 16, 23, 25, 27, 28, 29, 30, 31, 32, 35, 36, 37})
        m_ZedivorevDaten.Double(nr) = 0.0;
    BerechneMaxima();
}

// Each maximum starts from clamp 0; without clamps there is nothing to take and they are 0.
void CKonfigurationDoc::BerechneMaxima()
{
    CZedivorevDaten& z = m_ZedivorevDaten;
    // The order must match that of the array in werte below: index k pairs each maximum with its
    // source.
    double* const adMax[] = {&z.m_dSpannbockMaxBreiteX,       &z.m_dSpannbockMaxY,
                             &z.m_dSpannbockMaxZ,             &z.m_dNiederhalterMaxZOffset,
                             &z.m_dNiederhalterMaxZUeberstand, &z.m_dNiederhalterMaxYUeberstand};
    const auto werte = [](const CSpannbockDaten& d) {
        return std::array<double, 6>{d.m_dBreiteX,
                                     d.m_dYMax, // Y zero position plus Y offset
                                     d.m_dZMax, // Z zero position plus Z offset
                                     d.m_dNiederhalterZOffset,
                                     d.m_dNiederhalterZUeberstand,
                                     d.m_dNiederhalterYUeberstand};
    };
    for (std::size_t k = 0; k < 6; ++k)
        *adMax[k] = 0.0;
    for (std::size_t i = 0; i < m_aSpannbockDaten.size(); ++i) {
        const auto w = werte(m_aSpannbockDaten[i]);
        // Taking clamp 0 unconditionally keeps negative maxima right: -5 and -3 give -3, where a
        // plain comparison with the initial 0 would leave 0.
        for (std::size_t k = 0; k < 6; ++k)
            if (i == 0 || w[k] > *adMax[k])
                *adMax[k] = w[k];
    }
}

// A count above what the configuration page accepts comes from a damaged or foreign file, not
// from this program: it is reported, the records the file holds stand (at most nMaxAnzahl), and
// the file stays as it is until the user saves. Sizing everything by 65535 would only invent
// empty clamps or places.
bool CKonfigurationDoc::BegrenzeAnzahl(std::uint16_t& nAnzahl, std::size_t nSaetze,
                                       std::string_view strFeld)
{
    if (nAnzahl <= nMaxAnzahl)
        return false;
    // A count of 65535 with 12 records in the file becomes 12, provided nMaxAnzahl is not smaller;
    // more records than that are cut to nMaxAnzahl.
    const auto nGenommen = static_cast<std::uint16_t>(std::min<std::size_t>(nSaetze, nMaxAnzahl));
    m_Rueckfragen.ZeigeUnzulaessigeAnzahl(std::string(strFeld), nAnzahl, nGenommen);
    nAnzahl = nGenommen;
    m_bGeaendert = true;
    return true;
}

void CKonfigurationDoc::GleicheAnzahlenAb(const fs::path& konfigurationPfad)
{
    auto& plaetze = m_AufspannplatzVerwaltung.m_aAufspannplaetze;
    if (BegrenzeAnzahl(m_ZedivorevDaten.m_nAnzahlSpannboecke, m_aSpannbockDaten.size(),
                       "Anzahl Spannböcke")) {
        m_aSpannbockDaten.resize(m_ZedivorevDaten.m_nAnzahlSpannboecke);
        // No write follows a limited clamp count here, so the maxima are recalculated explicitly
        // after records may have been dropped.
        BerechneMaxima();
    }
    if (BegrenzeAnzahl(m_ZedivorevDaten.m_nAnzahlAufspannplaetze, plaetze.size(),
                       "Anzahl Aufspannplätze"))
        plaetze.resize(m_ZedivorevDaten.m_nAnzahlAufspannplaetze);

    // The stored count decides, not the number of records: a count of 8 with 6 records appends two
    // default ones, a count of 6 with 8 drops the last two. A count limited above already matches
    // and causes no write. The maxima follow through Serialize when the file is written.
    if (m_aSpannbockDaten.size() != m_ZedivorevDaten.m_nAnzahlSpannboecke) {
        m_aSpannbockDaten.resize(m_ZedivorevDaten.m_nAnzahlSpannboecke);
        m_bGeaendert = true;
        SchreibeArchiv(konfigurationPfad);
    }
    if (plaetze.size() != m_ZedivorevDaten.m_nAnzahlAufspannplaetze) {
        plaetze.resize(m_ZedivorevDaten.m_nAnzahlAufspannplaetze);
        m_bGeaendert = true;
        SchreibeArchiv(konfigurationPfad);
    }
}

void CKonfigurationDoc::SetzeSpannbocklisten()
{
    const std::size_t nAnzahl = m_ZedivorevDaten.m_nAnzahlSpannboecke;
    // Every list receives the same positions and limits from the clamp records. The second bound
    // in the inner loop keeps the access within the records should there be fewer than the count.
    for (auto& liste : m_SpannbockVerwaltung.m_aSpannbockListen) {
        liste.resize(nAnzahl);
        for (std::size_t u = 0; u < nAnzahl && u < m_aSpannbockDaten.size(); ++u) {
            liste[u].m_dPosition = m_aSpannbockDaten[u].m_dPosition;
            liste[u].m_dMinPosition = m_aSpannbockDaten[u].m_dMinPosition;
            liste[u].m_dMaxPosition = m_aSpannbockDaten[u].m_dMaxPosition;
        }
    }
}
