/*
 * Keeps a 512-byte image whose upper half Ausgaenge fills with the PC's bytes and whose lower half
 * Eingaenge hands back. Takt links the two: it derives input bits from output bits, moves the
 * timers on and starts, halts or ends a program. Key presses only set flags, which the next Takt
 * consumes. Takt ends by copying the image, and the following call finds its rising edges against
 * that copy.
 */
#include "PlcSimulation.h"

#include "plattform/Format.h"

#include <algorithm>
#include <utility>

namespace maschinensimulator {

namespace {
constexpr int AUS = 256; // first output byte in the image
} // namespace

CPlcSimulation::CPlcSimulation(const SPlcZeiten& zeiten, CSpur* pSpur) : m_zeiten(zeiten), m_pSpur(pSpur)
{
    Setze(5, 4, zeiten.bMaschineEin);
    // These are the five bits that Takt combines into 5.7, so the first Takt reports the machine
    // as referenced without a reference run.
    if (zeiten.bReferenziert) {
        Setze(8, 2, true);
        Setze(8, 6, true);
        Setze(9, 2, true);
        Setze(9, 6, true);
        Setze(10, 2, true);
    }
}

// Does not check its range: nByte must lie in 0 to 511 and nBit in 0 to 7. Setze(5, 4, true) ORs
// 0x10 into byte 5 and leaves its other bits alone.
void CPlcSimulation::Setze(int nByte, int nBit, bool b)
{
    if (b)
        m_ab[nByte] = static_cast<std::uint8_t>(m_ab[nByte] | (1u << nBit));
    else
        m_ab[nByte] = static_cast<std::uint8_t>(m_ab[nByte] & ~(1u << nBit));
}

void CPlcSimulation::Ausgaenge(std::size_t nAb, std::span<const std::uint8_t> daten)
{
    // Bytes beyond the output half are dropped: ten bytes at nAb 250 store six, in image bytes 506
    // to 511.
    for (std::size_t i = 0; i < daten.size() && nAb + i < 256; ++i)
        m_ab[AUS + nAb + i] = daten[i];
}

Bytes CPlcSimulation::Eingaenge(std::size_t n) const
{
    // The cap at 256 keeps output bytes out of the answer, so the result can be shorter than n.
    return Bytes(m_ab.begin(), m_ab.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(n, 256)));
}

void CPlcSimulation::MaschineEin(bool bEin)
{
    // Changes the image at once, but a running program is only aborted by the next Takt that finds
    // 5.4 clear.
    Setze(5, 4, bEin);
}

void CPlcSimulation::SetzeEingang(std::size_t nByte, std::uint8_t nWert)
{
    // A bit that Takt derives anew, such as 5.7, holds a value written here only until the next
    // Takt.
    if (nByte < 256)
        m_ab[nByte] = nWert;
}

void CPlcSimulation::Starte(std::int64_t nJetzt, CNcSimulation& nc)
{
    const std::string prog = nc.Angewaehlt();
    // The message below names the first failed condition in this same order, so a condition added
    // here needs its own branch there.
    if (!E(5, 4) || !A(266, 7) || A(262, 7) || prog.empty() || !nc.ProgrammVorhanden(prog)) {
        Notiz(!E(5, 4)     ? "NC-Start abgelehnt: Maschine aus"
              : !A(266, 7) ? "NC-Start abgelehnt: keine Startfreigabe"
              : A(262, 7)  ? "NC-Start abgelehnt: NC-Reset steht an"
                           : "NC-Start abgelehnt: kein Programm angewaehlt oder geladen");
        return;
    }
    m_strLaeuft = prog;
    m_bAngehalten = false;
    // With nJetzt 10000 and a run time of 3000 the program ends at 13000; 0 leaves it without a
    // timed end.
    m_nLaufEnde = m_zeiten.nLaufzeitMs > 0 ? nJetzt + m_zeiten.nLaufzeitMs : 0;
    Setze(6, 4, true);
    Setze(6, 5, false);
    Setze(6, 6, false);
    Notiz("NC-Start: " + prog + " laeuft");
}

void CPlcSimulation::Ende(std::int64_t nJetzt)
{
    Notiz("Programmende " + m_strLaeuft);
    // The operator takes the finished parts out: their clamps open and close again on new ones.
    const std::uint8_t frei = m_ab[269];
    // Byte 269 picks the clamps to open: 0x05 opens 0 and 2. The closing time entered here is not
    // negative, so Spannen keeps it instead of starting its own shorter or longer delay.
    for (int j = 0; j < 8; ++j) {
        if (frei & (1u << j)) {
            m_ab[13] = static_cast<std::uint8_t>(m_ab[13] & ~(1u << j));
            m_anSpannAb[j] = nJetzt + m_zeiten.nUmspannzeitMs;
        }
    }
    // Stoppe clears the program name, so the message has to come first. Bit 6.6 is set only here,
    // which tells a finished program from an aborted one.
    Stoppe();
    Setze(6, 6, true);
}

void CPlcSimulation::Stoppe()
{
    m_strLaeuft.clear();
    m_bAngehalten = false;
    Setze(6, 4, false);
    Setze(6, 5, false);
}

void CPlcSimulation::Spannen(std::int64_t nJetzt)
{
    if (m_nSpannerFest) {
        m_ab[13] = *m_nSpannerFest;
        return;
    }
    // A clamp counts as masked as soon as one of the four bytes has its bit.
    const std::uint8_t maske = m_ab[272] | m_ab[273] | m_ab[274] | m_ab[275];
    for (int j = 0; j < 8; ++j) {
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << j);
        // An unmasked clamp opens at once and forgets its time, so masking it again waits the full
        // clamping time.
        if (!(maske & bit)) {
            m_ab[13] = static_cast<std::uint8_t>(m_ab[13] & ~bit);
            m_anSpannAb[j] = -1;
            continue;
        }
        // -1 means no closing time yet. A clamp masked at 1000 with a delay of 500 closes in the
        // first Takt at 1500 or later.
        if (m_anSpannAb[j] < 0)
            m_anSpannAb[j] = nJetzt + m_zeiten.nSpannzeitMs;
        if (!(m_ab[13] & bit) && nJetzt >= m_anSpannAb[j])
            m_ab[13] |= bit;
    }
}

void CPlcSimulation::Takt(std::int64_t nJetzt, CNcSimulation& nc)
{
    // Life sign: both bits come back as they went out.
    if (m_bLebenszeichen) {
        Setze(0, 0, A(256, 0));
        Setze(0, 1, A(256, 1));
    }

    const bool bBereit = E(5, 4);
    // Losing 5.4 clears all three mode bits and aborts the program before any request is looked
    // at.
    if (!bBereit) {
        Setze(5, 5, false);
        Setze(6, 0, false);
        Setze(6, 2, false);
        if (!m_strLaeuft.empty()) {
            Notiz("Maschine aus: Programm abgebrochen");
            Stoppe();
        }
    }

    // Mode requests: the acknowledgement follows the request bit, so the PC sees both edges.
    Setze(5, 6, A(261, 6));
    Setze(6, 1, A(262, 1));
    Setze(6, 3, A(262, 3));
    if (bBereit) {
        // At most one mode is set, and the first request in this order wins. Without a request the
        // last mode stays.
        if (A(261, 6)) {
            Setze(5, 5, true);
            Setze(6, 0, false);
            Setze(6, 2, false);
        } else if (A(262, 1)) {
            Setze(5, 5, false);
            Setze(6, 0, true);
            Setze(6, 2, false);
        } else if (A(262, 3)) {
            Setze(5, 5, false);
            Setze(6, 0, false);
            Setze(6, 2, true);
        }
    }

    // Reference run and single axis references.
    if (bBereit && Steigend(261, 7)) {
        Setze(7, 3, true);
        m_nReferenzEnde = nJetzt + m_zeiten.nReferenzfahrtMs;
        Notiz("Referenzpunktfahrt laeuft");
    }
    if (m_nReferenzEnde >= 0 && nJetzt >= m_nReferenzEnde) {
        // Back to -1, so that the end of the run is handled once.
        m_nReferenzEnde = -1;
        Setze(7, 3, false);
        for (auto [b, bit] : {std::pair{8, 2}, {8, 6}, {9, 2}, {9, 6}, {10, 2}})
            Setze(b, bit, true);
        Notiz("Referenzpunktfahrt beendet");
    }
    if (bBereit) {
        if (A(264, 2)) Setze(8, 2, true);
        if (A(264, 6)) Setze(8, 6, true);
        if (A(265, 2)) Setze(9, 2, true);
        if (A(265, 6)) Setze(9, 6, true);
        if (A(266, 2)) Setze(10, 2, true);
    }
    Setze(5, 7, E(8, 2) && E(8, 6) && E(9, 2) && E(9, 6) && E(10, 2));

    // Axis selection, traverse mode, C-axis clamping, spindle.
    m_ab[7] = static_cast<std::uint8_t>((m_ab[7] & ~0x07) | (m_ab[263] & 0x07));
    // The last direction chosen stays in 7.5 and 7.6 after the request drops; 7.7 follows the
    // request itself.
    if (A(263, 5)) {
        Setze(7, 5, true);
        Setze(7, 6, false);
    } else if (A(263, 6)) {
        Setze(7, 5, false);
        Setze(7, 6, true);
    }
    Setze(7, 7, A(263, 5) || A(263, 6));
    if (A(265, 7))
        Setze(9, 7, true);
    Setze(9, 3, A(265, 7));
    if (A(267, 5)) {
        Setze(11, 5, true);
        Setze(11, 6, false);
    } else if (A(267, 6)) {
        Setze(11, 5, false);
        Setze(11, 6, true);
    }
    Setze(11, 7, A(267, 5) || A(267, 6));

    // Alarm number taken over; an NC alarm event goes once the PC has taken it over.
    Setze(4, 7, A(260, 7));
    // Clearing on the edge alone lets an alarm bit set later survive while the request still
    // stands.
    if (Steigend(260, 0)) {
        Setze(4, 0, false);
        Setze(4, 1, false);
        Setze(4, 2, false);
    }

    // Program-start request, withdrawal and selection of MPF0001..MPF0003.
    Setze(12, 7, A(268, 7));
    for (int b = 0; b < 3; ++b) {
        const std::string name = plattform::Formatiere("MPF000%d", b + 1);
        Setze(14, b, A(270, b));
        // Withdrawal counts only for the selected program. It comes before selection, so if both
        // edges arrive together the program ends up selected.
        if (Steigend(270, b) && nc.Angewaehlt() == name) {
            nc.WaehleAn("");
            Notiz(name + " zurueckgenommen");
        }
        Setze(14, b + 4, A(270, b + 4));
        if (Steigend(270, b + 4)) {
            nc.WaehleAn(name);
            Notiz(name + " angewaehlt");
        }
    }

    // Lubrication: done after the lubrication time.
    if (Steigend(266, 4)) {
        m_nSchmierEnde = nJetzt + m_zeiten.nSchmierzeitMs;
        Notiz("Schmierung laeuft");
    }
    if (!A(266, 4)) {
        // Dropping the request cancels the timer and the acknowledgement, even in the middle of
        // lubrication.
        m_nSchmierEnde = -1;
        Setze(10, 4, false);
    } else if (m_nSchmierEnde >= 0 && nJetzt >= m_nSchmierEnde) {
        Setze(10, 4, true);
    }

    // NC reset from the PC: stops what runs; "reset done" for as long as the request stands.
    if (A(262, 7)) {
        if (!m_strLaeuft.empty()) {
            Notiz("NC-Reset: " + m_strLaeuft + " abgebrochen");
            Stoppe();
        }
        Setze(6, 6, false);
        Setze(6, 7, true);
    } else {
        Setze(6, 7, false);
    }
    // The PC has seen the program end.
    if (A(262, 6))
        Setze(6, 6, false);

    // The operator at the NC.
    if (m_zeiten.bAutoStart && A(266, 7) && bBereit && (m_strLaeuft.empty() || m_bAngehalten)) {
        // The delay runs only while the conditions hold without a break. Even a delay of 0 needs
        // two calls: one to set the time, one to press.
        if (m_nAutoStartAb < 0)
            m_nAutoStartAb = nJetzt + m_zeiten.nStartVerzoegerungMs;
        else if (nJetzt >= m_nAutoStartAb) {
            m_bStartGedrueckt = true;
            m_nAutoStartAb = -1;
        }
    } else {
        m_nAutoStartAb = -1;
    }
    // The press is used up even when it has no effect, so it cannot start a program later.
    if (std::exchange(m_bStartGedrueckt, false)) {
        if (m_bAngehalten && A(266, 7)) {
            m_bAngehalten = false;
            Setze(6, 5, false);
            // A run due at 13000 and halted at 11000 has 2000 left; continued at 20000, it ends at
            // 22000.
            m_nLaufEnde = m_nLaufEnde ? nJetzt + m_nRestMs : 0;
            Notiz("NC-Start: " + m_strLaeuft + " laeuft weiter");
        } else if (m_strLaeuft.empty()) {
            Starte(nJetzt, nc);
        }
    }
    // Comes after the start, so start and halt pressed before the same Takt leave the program
    // started and waiting.
    if (std::exchange(m_bHaltGedrueckt, false) && !m_strLaeuft.empty() && !m_bAngehalten) {
        m_bAngehalten = true;
        m_nRestMs = m_nLaufEnde ? std::max<std::int64_t>(0, m_nLaufEnde - nJetzt) : 0;
        Setze(6, 5, true);
        Notiz(m_strLaeuft + " wartet auf NC-Start");
    }
    if (std::exchange(m_bResetGedrueckt, false) && !m_strLaeuft.empty()) {
        Notiz("Reset an der NC: " + m_strLaeuft + " abgebrochen");
        Stoppe();
    }
    const bool bEnde = std::exchange(m_bEndeGedrueckt, false);
    // The operator can end a halted program too, whereas the timed end waits until it is running
    // again.
    if (!m_strLaeuft.empty() && (bEnde || (!m_bAngehalten && m_nLaufEnde && nJetzt >= m_nLaufEnde)))
        Ende(nJetzt);

    // Lubrication is allowed while no program runs.
    Setze(7, 4, E(5, 4) && !E(6, 4));
    // Has to follow Ende, so that a fixed clamp value also overrides the clamps just opened there.
    Spannen(nJetzt);
    // Must stay last: an earlier copy would hide edges from the checks after it. A request that
    // rises and falls between two calls is not noticed.
    m_abVorher = m_ab;
}

} // namespace maschinensimulator
