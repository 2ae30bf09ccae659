#include "kern/plc/PlcDaten.h"

#include "kern/fehler/ThreadMeldungen.h"
#include "kern/plc/MaschinenMeldungen.h"
#include "kern/plc/PlcBelegung.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "kern/maschinendaten/ZedivorevDatenTyp.h"

#include <utility>

using namespace std::chrono_literals;

namespace {

constexpr auto kAnlaufVerzoegerung = 5s;  // toggle bit held at 0 longer than this
constexpr auto kPruefAbstand = 16s;       // life-sign check period
constexpr auto kProgrammHalten = 10s;     // NC-program-running hold after the bit drops

std::int32_t LeseInt32(const CPlcAbbild& a, std::size_t n)
{
    const std::uint32_t u = (std::uint32_t{a[n]} << 24) | (std::uint32_t{a[n + 1]} << 16) |
                            (std::uint32_t{a[n + 2]} << 8) | std::uint32_t{a[n + 3]};
    return static_cast<std::int32_t>(u);
}

} // namespace

CPlcDaten::CPlcDaten(CPlcUmgebung umgebung) : m_umgebung(std::move(umgebung))
{
    m_pSimulation = std::make_unique<CSimulationPlc>(m_Abbild);
}

void CPlcDaten::Zyklus()
{
    const CZedivorevDatenTyp* pTyp = m_umgebung.konfiguration.g_pZedivorevDatenTyp;
    // Until the configuration is loaded there is no machine type to decide by.
    if (!pTyp)
        return;
    m_Abbild.HoleEingaenge();
    if (!m_bVerbindungOffen && pTyp->m_bNcSchnittstelleAktiv == 0) {
        if (!m_pSimulation->m_bGestartet)
            m_pSimulation->Starte();
        return;
    }
    if (!m_umgebung.istMaschinenPc || !m_umgebung.istMaschinenPc())
        return;
    Datenaustausch();
    m_Abbild.VeroeffentlicheAusgaenge();
}

void CPlcDaten::Datenaustausch()
{
    Lebenszeichen();
    EingaengeLesen();
    MeldungenSenden();
    if (!m_bPlcBereit)
        m_nBetriebsart = 1;
    else if (m_bReferenzbetrieb)
        m_nBetriebsart = 3;
    else if (m_bHandbetrieb)
        m_nBetriebsart = 5;
    else if (m_bAutomatik)
        m_nBetriebsart = 4;
    else
        m_nBetriebsart = 2;
    AusgaengeSetzen();
}

void CPlcDaten::Lebenszeichen()
{
    const Zeitpunkt jetzt = m_umgebung.uhr.Jetzt();
    if (!m_bLebenszeichenBegonnen) {
        m_bLebenszeichenBegonnen = true;
        m_nAnlaufStart = m_nAnlaufJetzt = jetzt;
        m_nTelegrammeBeiPruefung = m_Abbild.EmpfangeneTelegramme();
    }
    if (!m_bAnlaufBeendet) {
        m_Abbild.SetzeBit(plc::kAusWechselbit, false);
        // The 16-s period starts counting only once the delay is over.
        m_bLebenszeichenPruefen = false;
        m_nPruefStart = jetzt;
        m_nAnlaufJetzt = jetzt;
        m_nAnlaufDauer = m_nAnlaufJetzt - m_nAnlaufStart;
        if (m_nAnlaufDauer > kAnlaufVerzoegerung) {
            m_bAnlaufBeendet = true;
            m_Abbild.SetzeBit(plc::kAusWechselbit, true);
        }
    } else {
        m_Abbild.SetzeBit(plc::kAusWechselbit, !m_Abbild.Bit(plc::kEinWechselbitEcho));
    }

    m_nPruefJetzt = jetzt;
    m_nPruefDauer = m_nPruefJetzt - m_nPruefStart;
    m_bLebenszeichenPruefen = m_nPruefDauer >= kPruefAbstand;
    if (!m_bLebenszeichenPruefen)
        return;
    m_nPruefStart = jetzt;

    // The echo counts only if the PLC sent anything since the last check: a silent PLC would
    // otherwise pass with the image's start values.
    const std::uint64_t nTelegramme = m_Abbild.EmpfangeneTelegramme();
    const bool bNeueDaten = nTelegramme != m_nTelegrammeBeiPruefung;
    m_nTelegrammeBeiPruefung = nTelegramme;
    const bool bGesendet = m_Abbild.Bit(plc::kAusLebenszeichen);
    if (bNeueDaten && m_Abbild.Bit(plc::kEinLebenszeichenEcho) == bGesendet) {
        m_bPlcAustauschOk = true;
    } else {
        m_bLebenszeichenFehler = 1;
        m_bPlcAustauschOk = false;
    }
    m_Abbild.SetzeBit(plc::kAusLebenszeichen, !bGesendet);
}

void CPlcDaten::EingaengeLesen()
{
    const CPlcAbbild& a = m_Abbild;
    auto bit = [&a](SPlcBit b) -> std::uint8_t { return a.Bit(b); };
    using namespace plc;

    m_abNcAlarmCode = {a[kEinNcAlarmCode], a[kEinNcAlarmCode + 1], a[kEinNcAlarmCode + 2]};
    m_bNcAlarmKommt = bit(kEinNcAlarmKommt);
    m_bNcAlarmGeht = bit(kEinNcAlarmGeht);
    m_bNcAlarmeAlleGehen = bit(kEinNcAlarmeAlleGehen);
    m_bAlarmNummerQuittiert = bit(kEinAlarmNummerQuittiert);
    m_bPlcBereit = bit(kEinPlcBereit);
    m_bReferenzbetrieb = bit(kEinReferenzbetrieb);
    m_bAnfReferenzbetriebQuittung = bit(kEinReferenzbetriebQuittung);
    m_bReferenzfahrtAuto = bit(kEinReferenzfahrtAuto);
    m_bHandbetrieb = bit(kEinHandbetrieb);
    m_bAnfHandbetriebQuittung = bit(kEinHandbetriebQuittung);
    m_bAutomatik = bit(kEinAutomatik);
    m_bAnfAutomatikQuittung = bit(kEinAutomatikQuittung);

    // A program that is running holds the flag; it drops only when the bit has stayed off for
    // more than 10 s, so the gap between two programs does not count as standstill.
    if (bit(kEinNcProgrammLaeuft)) {
        m_bNcProgrammLaeuft = 1;
        m_bProgrammHalteNeustart = true;
    } else if (m_bNcProgrammLaeuft) {
        const Zeitpunkt jetzt = m_umgebung.uhr.Jetzt();
        if (m_bProgrammHalteNeustart) {
            m_tProgrammHalteStart = jetzt;
            m_bProgrammHalteNeustart = false;
        }
        if (jetzt - m_tProgrammHalteStart > kProgrammHalten)
            m_bNcProgrammLaeuft = 0;
    }

    m_anAchsAuswahlIst.fill(0);
    const int nAchse = a[kEinAchsAuswahl] & kAchsAuswahlMaske;
    if (nAchse <= 5)
        m_anAchsAuswahlIst[static_cast<std::size_t>(nAchse)] = 1;
    m_bReferenzfahrtAktiv = bit(kEinReferenzfahrtAktiv);
    m_nVerfahrartIst = bit(kEinVorschub) ? 1 : bit(kEinEilgang) ? 2 : 0;
    m_bVerfahrartQuittung = bit(kEinVerfahrartQuittung);
    for (std::size_t i = 0; i < m_abReferenzErreicht.size(); ++i)
        m_abReferenzErreicht[i] = bit(kEinReferenzErreicht[i]);
    m_bCGeklemmt = bit(kEinCGeklemmt);
    m_bSchmierungFertig = bit(kEinSchmierungFertig);
    m_bSpindelWaagerechtIst = bit(kEinSpindelWaagerecht);
    m_bSpindelSenkrechtIst = bit(kEinSpindelSenkrecht);
    m_bSpindelQuittung = bit(kEinSpindelQuittung);
    for (std::size_t i = 1; i <= 5; ++i)
        m_anAchsPosition[i] = LeseInt32(a, kEinAchsPositionen + 4 * (i - 1));
    m_nWerkzeugInSpindel = a[kEinWerkzeugInSpindel];
}

void CPlcDaten::MeldungenSenden()
{
    // No change detection: a word that stays set is reported in every cycle.
    for (int i = 0; i < plc::kAnzahlMeldungsworte; ++i) {
        const std::size_t n = plc::kEinMeldungsworte + 2 * static_cast<std::size_t>(i);
        const int nWert = MeldungFiltern(256 * m_Abbild[n] + m_Abbild[n + 1]);
        if (nWert >= PLC_MELDUNG_MIN && nWert <= PLC_MELDUNG_MAX)
            m_umgebung.meldungen.DiagnoseMeldung(DIAG_PLC_MELDUNG_BASIS + nWert);
    }
}

void CPlcDaten::AusgaengeSetzen()
{
    CPlcAbbild& a = m_Abbild;
    using namespace plc;

    // 1. Alarm number for the PLC and the NC alarm hand-over.
    a[kAusAlarmNummer] = m_abAlarmNummer[0];
    a[kAusAlarmNummer + 1] = m_abAlarmNummer[1];
    a[kAusAlarmNummer + 2] = m_abAlarmNummer[2];
    a.SetzeBit(kAusNcAlarmUebernommen, m_bNcAlarmUebernommen);
    a.SetzeBit(kAusAlarmNummerAnstehend, m_bAlarmNummerAnstehend);

    // 2. Reference run start, taken back once the run has been seen to end.
    if (m_bReferenzfahrtStart && m_bPlcBereit)
        a.SetzeBit(kAusReferenzfahrtStart, true);
    if (m_bReferenzfahrtAktiv) {
        m_bReferenzfahrtWarAktiv = true;
    } else if (m_bReferenzfahrtWarAktiv) {
        m_bReferenzfahrtWarAktiv = false;
        a.SetzeBit(kAusReferenzfahrtStart, false);
        m_bReferenzfahrtStart = 0;
    }

    // 3. Mode requests: the output bit stays until the PLC acknowledges.
    struct SAnforderung {
        std::uint8_t& bAnforderung;
        SPlcBit ausgang;
        std::uint8_t bQuittung;
    };
    const SAnforderung anforderungen[] = {
        {m_bAnfReferenzbetrieb, kAusReferenzbetriebAnfordern, m_bAnfReferenzbetriebQuittung},
        {m_bAnfHandbetrieb, kAusHandbetriebAnfordern, m_bAnfHandbetriebQuittung},
        {m_bAnfAutomatik, kAusAutomatikAnfordern, m_bAnfAutomatikQuittung},
    };
    for (const SAnforderung& anf : anforderungen) {
        if (anf.bAnforderung)
            a.SetzeBit(anf.ausgang, true);
        if (anf.bQuittung) {
            anf.bAnforderung = 0;
            a.SetzeBit(anf.ausgang, false);
        }
    }

    // 4. Axis selection: the first chosen axis; none chosen leaves the bits.
    for (std::size_t n = 1; n <= 5; ++n) {
        if (m_anAchsAuswahl[n] != 0) {
            a[kAusAchsAuswahl] =
                static_cast<std::uint8_t>((a[kAusAchsAuswahl] & ~kAchsAuswahlMaske) | n);
            break;
        }
    }

    // 5. Traverse mode.
    if (m_nVerfahrart == 1) {
        a.SetzeBit(kAusEilgang, false);
        a.SetzeBit(kAusVorschub, true);
    } else if (m_nVerfahrart == 2) {
        a.SetzeBit(kAusVorschub, false);
        a.SetzeBit(kAusEilgang, true);
    }
    if (m_bVerfahrartQuittung) {
        m_nVerfahrart = 0;
        a.SetzeBit(kAusVorschub, false);
        a.SetzeBit(kAusEilgang, false);
    }

    // 6. C-axis clamping.
    if (a.Bit(kEinCKlemmungFertig)) {
        a.SetzeBit(kAusCKlemmen, false);
        m_bKlemmungC = 0;
    } else if (m_bKlemmungC) {
        a.SetzeBit(kAusCKlemmen, true);
    }

    // 7. An axis reference request needs reference mode first.
    bool bReferenzAngefordert = false;
    for (std::size_t n = 1; n <= 5; ++n)
        bReferenzAngefordert = bReferenzAngefordert || m_abReferenzAnforderung[n];
    if (bReferenzAngefordert && m_bPlcBereit)
        m_bAnfReferenzbetrieb = 1;

    // 8. Reference requests per axis, dropped once the axis is referenced.
    for (std::size_t n = 1; n <= 5; ++n) {
        const SPlcBit b = kAusReferenzAnforderung[n - 1];
        a.SetzeBit(b, m_abReferenzAnforderung[n]);
        if (m_abReferenzErreicht[n - 1]) {
            a.SetzeBit(b, false);
            m_abReferenzAnforderung[n] = 0;
        }
    }

    // 9. Spindle position.
    if (m_bSpindelWaagerecht) {
        a.SetzeBit(kAusSpindelSenkrecht, false);
        a.SetzeBit(kAusSpindelWaagerecht, true);
    }
    if (m_bSpindelSenkrecht) {
        a.SetzeBit(kAusSpindelWaagerecht, false);
        a.SetzeBit(kAusSpindelSenkrecht, true);
    }
    if (m_bSpindelQuittung) {
        m_bSpindelWaagerecht = 0;
        m_bSpindelSenkrecht = 0;
        a.SetzeBit(kAusSpindelWaagerecht, false);
        a.SetzeBit(kAusSpindelSenkrecht, false);
    }

    // 10. Lubrication handshake.
    if (m_bSchmierimpuls)
        a.SetzeBit(kAusSchmierung, true);
    if (g_nSchmierZustand == 1 && a.Bit(kEinSchmierungStart)) {
        g_nSchmierZustand = 2;
        a.SetzeBit(kAusSchmierung, true);
    }
    if (m_bSchmierungFertig) {
        if (g_nSchmierZustand == 2)
            g_nSchmierQuittung = 3;
        m_bSchmierimpuls = 0;
        a.SetzeBit(kAusSchmierung, false);
    }

    // 11. Spray interval; the low four bits of the seconds reach the PLC.
    a[kAusSpruehIntervall] = static_cast<std::uint8_t>(
        (a[kAusSpruehIntervall] & ~kSpruehIntervallMaske) |
        ((m_nSpruehIntervall & 0x0F) << kSpruehIntervallBit));

    // 12. NC operator panel and probe.
    a.SetzeBit(kAusNcBedienfeldFrei, m_bNcBedienfeldFrei);
    a.SetzeBit(kAusMesstasterVor, m_bMesstasterVor);
}
