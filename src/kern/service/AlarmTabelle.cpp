#include "kern/service/AlarmTabelle.h"

#include "kern/plc/PlcDaten.h"
#include "plattform/Codepage.h"
#include "plattform/DateiZeit.h"
#include "plattform/Dateisuche.h"
#include "plattform/TextDatei.h"
#include "plattform/TextNummern.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* HILFSTEXT_DATEI = "Fehlerhilfstexte.txt";
constexpr int FEHLER_DATEI = 1;  // the help file cannot be opened
constexpr int FEHLER_WERT = 10;  // "Unzulässiger Wert": a PLC code digit above 9
constexpr int SCHLUESSEL_LEBENSZEICHEN = CAlarmTabelle::ALARMBASIS_WA + CAlarmTabelle::DIAG_PLC_LEBENSZEICHEN;

int Nummer(int nSchluessel) { return nSchluessel % 10000; }
bool IstPlcAlarm(int nSchluessel) { return Nummer(nSchluessel) < 1000; }
bool IstProgrammMeldung(int nSchluessel) { return Nummer(nSchluessel) > 1000; }

std::string Fuenfstellig(int n)
{
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "%05d", n);
    return puffer;
}

// Byte offset n characters after pos in UTF-8 text (its end when shorter).
std::size_t ZeichenWeiter(std::string_view s, std::size_t pos, std::size_t n)
{
    for (; n > 0 && pos < s.size(); --n)
        plattform::Utf8Naechstes(s, pos);
    return std::min(pos, s.size());
}

std::size_t ErsteZiffer(std::string_view s)
{
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] >= '0' && s[i] <= '9')
            return i;
    return std::string_view::npos;
}

} // namespace

CAlarmTabelle::CAlarmTabelle(CAlarmTabelleUmgebung umgebung) : m_u(std::move(umgebung)) {}

// ---------------------------------------------------------------------------- pieces

std::string CAlarmTabelle::KlassenText(int nSchluessel)
{
    switch (nSchluessel / 10000) {
    case 5: return "SMA ";
    case 4: return "SFVA";
    case 3: return "SVA ";
    case 2: return "SFA ";
    case 0: return "0   ";
    default: return "WA  "; // 1, and every higher class digit
    }
}

int CAlarmTabelle::AlarmZeilenKlasse(int nSchluessel)
{
    const int n = nSchluessel / 10000;
    return n == 0 ? 1 : n;
}

int CAlarmTabelle::ZeilenNummer(std::string_view zeile)
{
    const std::size_t p = ErsteZiffer(zeile);
    if (p == std::string_view::npos)
        return 0;
    int n = 0;
    for (std::size_t i = p; i < zeile.size() && i < p + 5 && zeile[i] >= '0' && zeile[i] <= '9'; ++i)
        n = n * 10 + (zeile[i] - '0');
    return n;
}

std::vector<std::string> CAlarmTabelle::BaueHilfetexte(const std::vector<std::string>& zeilen,
                                                       std::string strFallback)
{
    std::vector<std::string> a{std::move(strFallback)};
    for (const auto& z : zeilen)
        if (z.rfind("/*", 0) != 0)
            a.push_back(z);
    // Lines of one number keep the file's order: the first of them is the one found.
    std::stable_sort(a.begin() + 1, a.end(),
                     [](const std::string& x, const std::string& y) { return ZeilenNummer(x) < ZeilenNummer(y); });
    return a;
}

std::string CAlarmTabelle::ProtokollName(const plattform::SOrtszeit& t)
{
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "PT_%02d_%02d_%02d.prt", t.nTag % 100, t.nMonat % 100, t.nJahr % 100);
    return puffer;
}

std::string CAlarmTabelle::FehlertextName(int nNummer)
{
    if (nNummer <= 0 || nNummer > 9999)
        return {};
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "FT%04d.txt", nNummer);
    return puffer;
}

std::time_t CAlarmTabelle::AlsZeit(const plattform::SOrtszeit& t)
{
    std::tm tm{};
    tm.tm_mday = t.nTag;
    tm.tm_mon = t.nMonat - 1;
    tm.tm_year = t.nJahr - 1900;
    tm.tm_hour = t.nStunde;
    tm.tm_min = t.nMinute;
    tm.tm_sec = t.nSekunde;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

std::string CAlarmTabelle::DatumZeit() const
{
    const auto t = m_u.wanduhr.Jetzt();
    char puffer[40];
    std::snprintf(puffer, sizeof puffer, "%02d.%02d.%02d %02d:%02d:%02d", t.nTag % 100, t.nMonat % 100,
                  t.nJahr % 100, t.nStunde % 100, t.nMinute % 100, t.nSekunde % 100);
    return puffer;
}

// ---------------------------------------------------------------------------- help table

int CAlarmTabelle::HilfeIndex(int nSchluessel) const
{
    const int n = Nummer(nSchluessel);
    const auto anfang = m_astrHilfetexte.begin() + 1;
    const auto it = std::lower_bound(anfang, m_astrHilfetexte.end(), n,
                                     [](const std::string& z, int w) { return ZeilenNummer(z) < w; });
    if (it == m_astrHilfetexte.end() || ZeilenNummer(*it) != n)
        return -1;
    return static_cast<int>(it - m_astrHilfetexte.begin());
}

const std::string& CAlarmTabelle::Hilfetext(int nSchluessel) const
{
    const int i = HilfeIndex(nSchluessel);
    return m_astrHilfetexte[i < 0 ? 0 : static_cast<std::size_t>(i)];
}

// ---------------------------------------------------------------------------- start-up

void CAlarmTabelle::OnCreate()
{
    if (m_bGestartet)
        return;
    m_bGestartet = true;
    m_u.ereignisse.Leere();
    m_anAlarmeAlt.fill(0);
    m_nLoeschAlarm = 0;

    SchreibeZeile(std::string(14, ' ') + m_u.text(IDS_ALARM_MASCHINE_EINGESCHALTET) + ' ' + DatumZeit());
    LoescheAlteProtokolle();

    const fs::path pfad = fs::path(m_u.fehlertextVerzeichnis) / HILFSTEXT_DATEI;
    plattform::CTextLeser leser;
    if (!leser.Oeffne(pfad)) {
        // Reported once; the alarms still come, go and are logged, with the fallback text.
        CFehlerDaten d;
        d.Setze(FEHLERORT, FEHLER_DATEI, {}, m_u.text(IDS_HILFSTEXTE_FEHLEN), 0);
        d.m_strDatei = pfad.string();
        m_u.fehler.ZeigeFehler(d);
        m_astrHilfetexte = {m_u.text(IDS_KEIN_FEHLERHILFSTEXT)};
        return;
    }
    m_astrHilfetexte = BaueHilfetexte(leser.Zeilen(), m_u.text(IDS_KEIN_FEHLERHILFSTEXT));
}

void CAlarmTabelle::LoescheAlteProtokolle()
{
    const fs::path verzeichnis = m_u.fehlerprotokollVerzeichnis;
    if (verzeichnis.empty())
        return;
    const auto jetzt = std::chrono::system_clock::from_time_t(AlsZeit(m_u.wanduhr.Jetzt()));
    for (const auto& name : plattform::SucheDateien(verzeichnis, "*.prt")) {
        const fs::path p = verzeichnis / name;
        // A time the clocks cannot hold (a restored archive from before 1882) says nothing
        // of the file's age: it stays.
        const auto geschrieben = plattform::DateiGeschrieben(p);
        if (!geschrieben)
            continue;
        const auto alter = jetzt - *geschrieben;
        std::error_code ec;
        if (std::chrono::floor<std::chrono::days>(alter).count() > PROTOKOLL_TAGE)
            fs::remove(p, ec); // a file that cannot go stays
    }
}

// ---------------------------------------------------------------------------- events

bool CAlarmTabelle::IstAktiv(int nSchluessel) const
{
    return std::any_of(m_aAktiveAlarme.begin(), m_aAktiveAlarme.end(),
                       [nSchluessel](const CFehlertextEintrag& e) { return e.m_nSchluessel == nSchluessel; });
}

void CAlarmTabelle::OnDiagnoseMeldung(int nDiagnoseNr) { m_u.ereignisse.TrageEin(nDiagnoseNr); }

void CAlarmTabelle::OnLoeschen(int nSchluessel)
{
    if (nSchluessel != 0)
        m_u.plc.m_nAlarmLoeschen = nSchluessel;
}

void CAlarmTabelle::TrageSchluesselEin(int nSchluessel) { m_u.ereignisse.TrageSchluesselEin(nSchluessel); }

void CAlarmTabelle::DiagnoseTimerProc()
{
    if (!m_bGestartet)
        return;
    CAlarmSpeicher& e = m_u.ereignisse;
    CPlcDaten& plc = m_u.plc;

    // 1. A program message reported again while it is active changes nothing.
    for (int i = 0; i < CAlarmSpeicher::kAnzahl; ++i) {
        const int k = e.Slots()[static_cast<std::size_t>(i)];
        if (k != 0 && IstProgrammMeldung(k) && IstAktiv(k))
            e.Loesche(i);
    }

    // 2. The operator's delete request, when none is under way.
    bool bAngenommen = false;
    if (plc.m_nAlarmLoeschen != 0 && m_nLoeschAlarm == 0) {
        m_nLoeschAlarm = plc.m_nAlarmLoeschen;
        plc.m_nAlarmLoeschen = 0;
        if (!IstAktiv(m_nLoeschAlarm)) {
            m_nLoeschAlarm = 0;
        } else {
            bAngenommen = true;
            if (Nummer(m_nLoeschAlarm) == DIAG_PLC_LEBENSZEICHEN)
                plc.m_bLebenszeichenFehler = 0;
        }
    }

    // 3. The PLC's reports; while it does not echo the life sign, its alarm instead. Entered
    // only while it is not active: entered again, it would go in the same step.
    if (plc.m_bLebenszeichenFehler && !bAngenommen) {
        if (m_nLoeschAlarm == 0 && !IstAktiv(SCHLUESSEL_LEBENSZEICHEN))
            TrageSchluesselEin(SCHLUESSEL_LEBENSZEICHEN);
    } else {
        PlcMeldungen();
    }

    // 4. Carrying out the deletion.
    Loeschung();

    // 5. A step whenever the table holds an event; an empty table only once after a step,
    // to show the emptied state.
    if (e.Anzahl() > 0 || e.Slots() != m_anAlarmeAlt)
        Verarbeite();
}

void CAlarmTabelle::PlcMeldungen()
{
    CPlcDaten& plc = m_u.plc;
    if (plc.m_bNcAlarmeAlleGehen) {
        plc.m_bNcAlarmUebernommen = 0;
        for (const auto& a : m_aAktiveAlarme)
            if (IstPlcAlarm(a.m_nSchluessel))
                TrageSchluesselEin(a.m_nSchluessel);
    } else if (plc.m_bNcAlarmKommt || plc.m_bNcAlarmGeht) {
        const auto& c = plc.m_abNcAlarmCode;
        const int nKlasse = c[0], nHunderter = c[1], nZehner = c[2] >> 4, nEiner = c[2] & 0x0F;
        if (nKlasse > 9 || nHunderter > 9 || nZehner > 9 || nEiner > 9) {
            // Read as the hexadecimal text it is, such a code would be another alarm's key.
            if (!plc.m_bNcAlarmUebernommen)
                MeldeFalschenCode();
        } else {
            const int k = nKlasse * 10000 + nHunderter * 100 + nZehner * 10 + nEiner;
            if (k != 0) {
                const bool bAktiv = IstAktiv(k);
                if ((plc.m_bNcAlarmKommt && !bAktiv) || (plc.m_bNcAlarmGeht && bAktiv))
                    TrageSchluesselEin(k);
            }
        }
        plc.m_bNcAlarmUebernommen = 1;
    }
    if (plc.m_bNcAlarmUebernommen && !plc.m_bNcAlarmKommt && !plc.m_bNcAlarmGeht)
        plc.m_bNcAlarmUebernommen = 0;
}

void CAlarmTabelle::MeldeFalschenCode()
{
    const auto& c = m_u.plc.m_abNcAlarmCode;
    char wert[16];
    std::snprintf(wert, sizeof wert, "%02X %02X %02X", c[0], c[1], c[2]);
    CFehlerDaten d;
    d.Setze(FEHLERORT, FEHLER_WERT, {}, "PLC", 0, std::string(wert));
    m_u.fehler.ZeigeFehler(d);
}

void CAlarmTabelle::Loeschung()
{
    CPlcDaten& plc = m_u.plc;
    if (plc.m_bAlarmNummerAnstehend) {
        // The alarm itself goes when the PLC reports it as going.
        if (plc.m_bAlarmNummerQuittiert) {
            plc.m_bAlarmNummerAnstehend = 0;
            m_nLoeschAlarm = 0;
        }
    } else if (m_nLoeschAlarm != 0 && IstPlcAlarm(m_nLoeschAlarm)) {
        if (plc.m_bAlarmNummerQuittiert)
            return; // the previous request's acknowledgement is still up
        const int k = m_nLoeschAlarm;
        if (k < 0 || k > 99999) {
            m_nLoeschAlarm = 0;
            return;
        }
        const int n = Nummer(k);
        plc.m_abAlarmNummer = {static_cast<std::uint8_t>(k / 10000), static_cast<std::uint8_t>(n / 100),
                               static_cast<std::uint8_t>((n / 10 % 10) * 16 + n % 10)};
        plc.m_bAlarmNummerAnstehend = 1;
    } else if (m_nLoeschAlarm != 0 && IstProgrammMeldung(m_nLoeschAlarm)) {
        TrageSchluesselEin(m_nLoeschAlarm);
        m_nLoeschAlarm = 0;
    }
}

void CAlarmTabelle::SchreibeZeile(const std::string& zeile)
{
    if (m_u.fehlerprotokollVerzeichnis.empty())
        return;
    // The day's file at the moment of writing: after midnight the next day's. A file that
    // cannot be written costs this line only.
    const fs::path pfad = fs::path(m_u.fehlerprotokollVerzeichnis) / ProtokollName(m_u.wanduhr.Jetzt());
    plattform::HaengeZeileAn(pfad, zeile);
}

void CAlarmTabelle::Verarbeite()
{
    CAlarmSpeicher& e = m_u.ereignisse;
    const auto tabelle = e.Slots();
    for (const int k : tabelle) {
        if (k == 0)
            continue;
        const int nHilfe = HilfeIndex(k);
        const std::string& hilfe = m_astrHilfetexte[nHilfe < 0 ? 0 : static_cast<std::size_t>(nHilfe)];
        const auto it = std::find_if(m_aAktiveAlarme.begin(), m_aAktiveAlarme.end(),
                                     [k](const CFehlertextEintrag& a) { return a.m_nSchluessel == k; });
        if (it == m_aAktiveAlarme.end()) {
            std::string zeile = "=> " + KlassenText(k) + ' ' + Fuenfstellig(k);
            if (nHilfe >= 0)
                zeile.append(hilfe, ZeichenWeiter(hilfe, ErsteZiffer(hilfe), 5));
            else
                zeile += ' ' + hilfe;
            const std::size_t n = plattform::Utf8Laenge(zeile);
            zeile = n < KOMMEN_BREITE ? zeile + std::string(KOMMEN_BREITE - n, ' ')
                                      : plattform::Utf8Links(zeile, KOMMEN_BREITE);
            zeile += ' ' + DatumZeit();
            SchreibeZeile(zeile);
            CFehlertextEintrag neu{k, zeile.substr(3)};
            const auto pos = std::find_if(m_aAktiveAlarme.begin(), m_aAktiveAlarme.end(),
                                          [k](const CFehlertextEintrag& a) { return a.m_nSchluessel < k; });
            m_aAktiveAlarme.insert(pos, std::move(neu));
        } else {
            if (nHilfe >= 0)
                SchreibeZeile("## " + hilfe + ' ' + DatumZeit());
            else // the key's own class, as in its coming line: an SMA alarm never goes as "WA"
                SchreibeZeile("## " + KlassenText(k) + ' ' + Fuenfstellig(k) + ' ' + hilfe + ' ' + DatumZeit());
            m_aAktiveAlarme.erase(it);
        }
    }
    LoescheAlteProtokolle();
    if (m_pListe)
        m_pListe->AktualisiereAlarme();
    ZeigeAlarmZeile();
    m_anAlarmeAlt = tabelle;
    e.Leere();
}

// ---------------------------------------------------------------------------- alarm line

void CAlarmTabelle::SetzeAlarmZeile(IAlarmZeilenAnzeige* p)
{
    m_pAlarmZeile = p;
    ZeigeAlarmZeile();
}

void CAlarmTabelle::VerbindungGemeldet(bool bOffen)
{
    if (bOffen)
        m_strVerbindungWeg.clear();
    else if (m_strVerbindungWeg.empty())
        // With the date and time it went down, laid out as an alarm's text, so the line shows
        // the text on the left and the date on the right.
        m_strVerbindungWeg = m_u.text(IDS_KEINE_VERBINDUNG) + ' ' + DatumZeit();
    ZeigeAlarmZeile();
}

void CAlarmTabelle::ZeigeAlarmZeile()
{
    if (!m_pAlarmZeile)
        return;
    if (!m_strVerbindungWeg.empty())
        m_pAlarmZeile->SetzeAlarm(m_strVerbindungWeg, KLASSE_VERBINDUNG);
    else if (m_aAktiveAlarme.empty())
        m_pAlarmZeile->SetzeAlarm({}, 0);
    else
        m_pAlarmZeile->SetzeAlarm(m_aAktiveAlarme.front().m_strText,
                                  AlarmZeilenKlasse(m_aAktiveAlarme.front().m_nSchluessel));
}
