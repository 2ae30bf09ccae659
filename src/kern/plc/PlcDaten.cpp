#include "kern/plc/PlcDaten.h"

#include "kern/fehler/ThreadMeldungen.h"
#include "kern/plc/MaschinenMeldungen.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "kern/maschinendaten/ZedivorevDatenTyp.h"

#include <utility>

using namespace std::chrono_literals;

namespace {

constexpr auto kAnlaufVerzoegerung = 5s;  // toggle bit held at 0 longer than this
constexpr auto kPruefAbstand = 16s;       // life-sign check period
constexpr auto kProgrammHalten = 10s;     // NC-program-running hold after the bit drops
constexpr std::size_t kMeldungsworte = 40; // ten 16-bit words at 40-59
constexpr int kAnzahlMeldungsworte = 10;

// Output bit of the reference request and input bit of the referenced axis, axes 1-5.
struct SAchsBits {
    std::size_t nAusByte;
    int nAusBit;
};
constexpr SAchsBits kReferenzAnforderung[6] = {
    {0, 0}, {264, 2}, {264, 6}, {265, 2}, {265, 6}, {266, 2}};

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
        m_Abbild.SetzeBit(256, 1, false);
        // The 16-s period starts counting only once the delay is over.
        m_bLebenszeichenPruefen = false;
        m_nPruefStart = jetzt;
        m_nAnlaufJetzt = jetzt;
        m_nAnlaufDauer = m_nAnlaufJetzt - m_nAnlaufStart;
        if (m_nAnlaufDauer > kAnlaufVerzoegerung) {
            m_bAnlaufBeendet = true;
            m_Abbild.SetzeBit(256, 1, true);
        }
    } else {
        m_Abbild.SetzeBit(256, 1, !m_Abbild.Bit(0, 1));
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
    const bool bGesendet = m_Abbild.Bit(256, 0);
    if (bNeueDaten && m_Abbild.Bit(0, 0) == bGesendet) {
        m_bPlcAustauschOk = true;
    } else {
        m_bLebenszeichenFehler = 1;
        m_bPlcAustauschOk = false;
    }
    m_Abbild.SetzeBit(256, 0, !bGesendet);
}

void CPlcDaten::EingaengeLesen()
{
    const CPlcAbbild& a = m_Abbild;
    auto bit = [&a](std::size_t nByte, int nBit) -> std::uint8_t { return a.Bit(nByte, nBit); };

    m_abNcAlarmCode = {a[1], a[2], a[3]};
    m_bNcAlarmKommt = bit(4, 0);
    m_bNcAlarmGeht = bit(4, 1);
    m_bNcAlarmeAlleGehen = bit(4, 2);
    m_bAlarmNummerQuittiert = bit(4, 7);
    m_bPlcBereit = bit(5, 4);
    m_bReferenzbetrieb = bit(5, 5);
    m_bAnfReferenzbetriebQuittung = bit(5, 6);
    m_bReferenzfahrtAuto = bit(5, 7);
    m_bHandbetrieb = bit(6, 0);
    m_bAnfHandbetriebQuittung = bit(6, 1);
    m_bAutomatik = bit(6, 2);
    m_bAnfAutomatikQuittung = bit(6, 3);

    // A program that is running holds the flag; it drops only when the bit has stayed off for
    // more than 10 s, so the gap between two programs does not count as standstill.
    if (bit(6, 4)) {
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
    const int nAchse = a[7] & 0x07;
    if (nAchse <= 5)
        m_anAchsAuswahlIst[static_cast<std::size_t>(nAchse)] = 1;
    m_bReferenzfahrtAktiv = bit(7, 3);
    m_nVerfahrartIst = bit(7, 5) ? 1 : bit(7, 6) ? 2 : 0;
    m_bVerfahrartQuittung = bit(7, 7);
    m_abReferenzErreicht = {bit(8, 2), bit(8, 6), bit(9, 2), bit(9, 6), bit(10, 2)};
    m_bCGeklemmt = bit(9, 7);
    m_bSchmierungFertig = bit(10, 4);
    m_bSpindelWaagerechtIst = bit(11, 5);
    m_bSpindelSenkrechtIst = bit(11, 6);
    m_bSpindelQuittung = bit(11, 7);
    for (std::size_t i = 1; i <= 5; ++i)
        m_anAchsPosition[i] = LeseInt32(a, 16 + 4 * (i - 1));
    m_nWerkzeugInSpindel = a[36];
}

void CPlcDaten::MeldungenSenden()
{
    // No change detection: a word that stays set is reported in every cycle.
    for (int i = 0; i < kAnzahlMeldungsworte; ++i) {
        const std::size_t n = kMeldungsworte + 2 * static_cast<std::size_t>(i);
        const int nWert = MeldungFiltern(256 * m_Abbild[n] + m_Abbild[n + 1]);
        if (nWert >= PLC_MELDUNG_MIN && nWert <= PLC_MELDUNG_MAX)
            m_umgebung.meldungen.DiagnoseMeldung(DIAG_PLC_MELDUNG_BASIS + nWert);
    }
}

void CPlcDaten::AusgaengeSetzen()
{
    CPlcAbbild& a = m_Abbild;

    // 1. Alarm number for the PLC and the NC alarm hand-over.
    a[257] = m_abAlarmNummer[0];
    a[258] = m_abAlarmNummer[1];
    a[259] = m_abAlarmNummer[2];
    a.SetzeBit(260, 0, m_bNcAlarmUebernommen);
    a.SetzeBit(260, 7, m_bAlarmNummerAnstehend);

    // 2. Reference run start, taken back once the run has been seen to end.
    if (m_bReferenzfahrtStart && m_bPlcBereit)
        a.SetzeBit(261, 7, true);
    if (m_bReferenzfahrtAktiv) {
        m_bReferenzfahrtWarAktiv = true;
    } else if (m_bReferenzfahrtWarAktiv) {
        m_bReferenzfahrtWarAktiv = false;
        a.SetzeBit(261, 7, false);
        m_bReferenzfahrtStart = 0;
    }

    // 3. Mode requests: the output bit stays until the PLC acknowledges.
    struct SAnforderung {
        std::uint8_t& bAnforderung;
        std::size_t nByte;
        int nBit;
        std::uint8_t bQuittung;
    };
    const SAnforderung anforderungen[] = {
        {m_bAnfReferenzbetrieb, 261, 6, m_bAnfReferenzbetriebQuittung},
        {m_bAnfHandbetrieb, 262, 1, m_bAnfHandbetriebQuittung},
        {m_bAnfAutomatik, 262, 3, m_bAnfAutomatikQuittung},
    };
    for (const SAnforderung& anf : anforderungen) {
        if (anf.bAnforderung)
            a.SetzeBit(anf.nByte, anf.nBit, true);
        if (anf.bQuittung) {
            anf.bAnforderung = 0;
            a.SetzeBit(anf.nByte, anf.nBit, false);
        }
    }

    // 4. Axis selection: the first chosen axis; none chosen leaves the bits.
    for (std::size_t n = 1; n <= 5; ++n) {
        if (m_anAchsAuswahl[n] != 0) {
            a[263] = static_cast<std::uint8_t>((a[263] & ~0x07) | n);
            break;
        }
    }

    // 5. Traverse mode.
    if (m_nVerfahrart == 1) {
        a.SetzeBit(263, 6, false);
        a.SetzeBit(263, 5, true);
    } else if (m_nVerfahrart == 2) {
        a.SetzeBit(263, 5, false);
        a.SetzeBit(263, 6, true);
    }
    if (m_bVerfahrartQuittung) {
        m_nVerfahrart = 0;
        a.SetzeBit(263, 5, false);
        a.SetzeBit(263, 6, false);
    }

    // 6. C-axis clamping.
    if (a.Bit(9, 3)) {
        a.SetzeBit(265, 7, false);
        m_bKlemmungC = 0;
    } else if (m_bKlemmungC) {
        a.SetzeBit(265, 7, true);
    }

    // 7. An axis reference request needs reference mode first.
    bool bReferenzAngefordert = false;
    for (std::size_t n = 1; n <= 5; ++n)
        bReferenzAngefordert = bReferenzAngefordert || m_abReferenzAnforderung[n];
    if (bReferenzAngefordert && m_bPlcBereit)
        m_bAnfReferenzbetrieb = 1;

    // 8. Reference requests per axis, dropped once the axis is referenced.
    for (std::size_t n = 1; n <= 5; ++n) {
        const SAchsBits& b = kReferenzAnforderung[n];
        a.SetzeBit(b.nAusByte, b.nAusBit, m_abReferenzAnforderung[n]);
        if (m_abReferenzErreicht[n - 1]) {
            a.SetzeBit(b.nAusByte, b.nAusBit, false);
            m_abReferenzAnforderung[n] = 0;
        }
    }

    // 9. Spindle position.
    if (m_bSpindelWaagerecht) {
        a.SetzeBit(267, 6, false);
        a.SetzeBit(267, 5, true);
    }
    if (m_bSpindelSenkrecht) {
        a.SetzeBit(267, 5, false);
        a.SetzeBit(267, 6, true);
    }
    if (m_bSpindelQuittung) {
        m_bSpindelWaagerecht = 0;
        m_bSpindelSenkrecht = 0;
        a.SetzeBit(267, 5, false);
        a.SetzeBit(267, 6, false);
    }

    // 10. Lubrication handshake.
    if (m_bSchmierimpuls)
        a.SetzeBit(266, 4, true);
    if (g_nSchmierZustand == 1 && a.Bit(7, 4)) {
        g_nSchmierZustand = 2;
        a.SetzeBit(266, 4, true);
    }
    if (m_bSchmierungFertig) {
        if (g_nSchmierZustand == 2)
            g_nSchmierQuittung = 3;
        m_bSchmierimpuls = 0;
        a.SetzeBit(266, 4, false);
    }

    // 11. Spray interval in bits 2-5.
    a[268] = static_cast<std::uint8_t>((a[268] & 0xC3) | ((m_nSpruehIntervall & 0x0F) << 2));

    // 12. NC operator panel and probe.
    a.SetzeBit(262, 0, m_bNcBedienfeldFrei);
    a.SetzeBit(268, 0, m_bMesstasterVor);
}
