/*
 * Runs the far end of the line in one thread, which alternates between listening for the partner's
 * STX and sending the oldest waiting block. A received telegram is decoded, its reaction is put at
 * the front of the queue, and its data go to the PLC image or to the NC, whose answer is queued at
 * the back. Calls from other threads change the same PLC and NC state under m_mutex, which is
 * released while the line is being read or written. Faults are taken from the plan at the step
 * they disturb.
 */
#include "Maschinensimulator.h"

#include "plattform/Format.h"

#include <algorithm>
#include <unistd.h>
#include <utility>

namespace maschinensimulator {

namespace {
// Real-time slice of the idle loop: short enough for a prompt answer to an STX.
constexpr int LAUSCHEN_MS = 5;
} // namespace

// Later members get pointers and references to earlier ones, so the declaration order in the class
// matters: trace, stop flag and fault plan must exist before the line and the procedure. The
// options are read from m_optionen, since the parameter has been moved from.
CMaschinensimulator::CMaschinensimulator(int fd, const plattform::IUhr& uhr, SOptionen optionen, CSpur::Senke spur)
    : m_uhr(uhr),
      m_optionen(std::move(optionen)),
      m_spur(uhr, std::move(spur)),
      m_leitung(fd, uhr, &m_spur, &m_bStopp),
      m_prozedur(m_leitung, &m_spur, &m_fehler, m_optionen.bHohePrioritaet),
      m_nc(m_optionen.ncVerzeichnis, &m_spur, &m_fehler),
      m_plc(m_optionen.plc, &m_spur)
{
}

CMaschinensimulator::~CMaschinensimulator()
{
    Stoppe();
}

void CMaschinensimulator::Starte()
{
    // A second call while the thread has not been joined changes nothing; after Stoppe the
    // simulator can be started again.
    if (m_thread.joinable())
        return;
    m_bStopp = false;
    m_nNaechstePlcMs = m_uhr.Millisekunden() + m_optionen.nPlcTaktMs;
    m_thread = std::thread([this] { Lauf(); });
}

void CMaschinensimulator::Stoppe()
{
    // The flag comes before the join because the line's waits check it too; otherwise the join
    // could last as long as a running wait. Calling this again, or without Starte, does no harm,
    // which the destructor relies on.
    m_bStopp = true;
    if (m_thread.joinable())
        m_thread.join();
    m_spur.Abschliessen();
}

void CMaschinensimulator::Fehler(SFehler fehler)
{
    // This fault is a state of the PLC and not an entry in the plan, so its count is ignored and
    // it lasts until FehlerLoeschen.
    if (fehler.eArt == EFehler::KeinLebenszeichen) {
        std::lock_guard lock(m_mutex);
        m_plc.Lebenszeichen(false);
        return;
    }
    m_fehler.Setze(std::move(fehler));
}

void CMaschinensimulator::FehlerLoeschen()
{
    m_fehler.Loesche();
    std::lock_guard lock(m_mutex);
    m_plc.Lebenszeichen(true);
}

void CMaschinensimulator::NcStart()
{
    std::lock_guard lock(m_mutex);
    m_plc.NcStart();
}

void CMaschinensimulator::ProgrammEnde()
{
    std::lock_guard lock(m_mutex);
    m_plc.ProgrammEnde();
}

void CMaschinensimulator::NcResetTaste()
{
    std::lock_guard lock(m_mutex);
    m_plc.NcResetTaste();
}

void CMaschinensimulator::Halt()
{
    std::lock_guard lock(m_mutex);
    m_plc.Halt();
}

void CMaschinensimulator::MaschineEin(bool bEin)
{
    std::lock_guard lock(m_mutex);
    m_plc.MaschineEin(bEin);
}

void CMaschinensimulator::Spanner(std::optional<std::uint8_t> nFest)
{
    std::lock_guard lock(m_mutex);
    m_plc.Spanner(nFest);
}

void CMaschinensimulator::SetzeEingang(std::size_t nByte, std::uint8_t nWert)
{
    std::lock_guard lock(m_mutex);
    m_plc.SetzeEingang(nByte, nWert);
}

void CMaschinensimulator::SendePlcDaten()
{
    std::lock_guard lock(m_mutex);
    // Only leaves a request; the loop builds the telegram on a later pass, and several requests
    // made before that become one telegram.
    m_bPlcAngefordert = true;
}

std::array<std::uint8_t, 512> CMaschinensimulator::Abbild() const
{
    std::lock_guard lock(m_mutex);
    std::array<std::uint8_t, 512> a{};
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = m_plc.Byte(i);
    return a;
}

std::string CMaschinensimulator::Angewaehlt() const
{
    std::lock_guard lock(m_mutex);
    return m_nc.Angewaehlt();
}

std::string CMaschinensimulator::LaufendesProgramm() const
{
    std::lock_guard lock(m_mutex);
    return m_plc.LaufendesProgramm();
}

bool CMaschinensimulator::Leerlauf() const
{
    std::lock_guard lock(m_mutex);
    // A block being sent has already left the queue, so m_bSendet must be checked as well.
    return m_warteschlange.empty() && !m_bSendet;
}

SZaehler CMaschinensimulator::Zaehler() const
{
    std::lock_guard lock(m_mutex);
    return m_zaehler;
}

// Called with m_mutex held. The word-count fault is used up when a telegram is queued, not when it
// goes out.
Bytes CMaschinensimulator::Telegramm(const CRk512Telegramm& t)
{
    int nFehler = 0;
    if (auto f = m_fehler.Nimm(EFehler::Rk512Wortzahl)) {
        nFehler = f->nWert;
        Notiz(plattform::Formatiere("Fehler: Wortzahl um %d verfaelscht", nFehler));
    }
    return t.Kodiere(nFehler);
}

void CMaschinensimulator::Lauf()
{
    m_nThreadId = ::gettid();
    while (!m_bStopp) {
        bool bSenden = false;
        {
            std::lock_guard lock(m_mutex);
            const std::int64_t nJetzt = m_uhr.Millisekunden();
            m_plc.Takt(nJetzt, m_nc);
            // The next time counts from now and not from the missed due time: with a period of
            // 1000, a pass at 5030 for a telegram due at 5000 sets 6030, so delays do not cause a
            // burst.
            const bool bTakt = m_optionen.nPlcTaktMs > 0 && nJetzt >= m_nNaechstePlcMs;
            if (bTakt)
                m_nNaechstePlcMs = nJetzt + m_optionen.nPlcTaktMs;
            if (m_leitung.Getrennt()) {
                // Nobody listens: what was waiting is stale by the time someone opens the port.
                if (!m_warteschlange.empty() || m_bPlcAngefordert)
                    Notiz("Leitung getrennt, Wartendes verworfen");
                m_warteschlange.clear();
                m_bPlcAngefordert = false;
            } else if (bTakt || std::exchange(m_bPlcAngefordert, false)) {
                // Waiting input telegrams are recognised by the DB number at index 4; the size
                // test spares the four-byte reactions, which must still go out.
                CRk512Telegramm t;
                t.m_nDb = DB_PLC;
                t.m_nDw = 0;
                t.m_abDaten = m_plc.Eingaenge(m_optionen.nPlcBytes);
                // Only the newest inputs are worth sending when the line is slow.
                std::erase_if(m_warteschlange, [](const Bytes& b) { return b.size() > 4 && b[4] == DB_PLC; });
                m_warteschlange.push_back(Telegramm(t));
            }
            bSenden = !m_warteschlange.empty();
        }

        // Looks at the line even when a block is waiting, so an STX that has already arrived is
        // served before our own sending starts. m_mutex is free here, so operator calls need not
        // wait for the line.
        const auto c = m_leitung.Lausche(bSenden ? 0 : LAUSCHEN_MS);
        if (c == STX) {
            Empfange();
            continue;
        }
        if (c) {
            Notiz("Zeichen ausserhalb eines Blocks verworfen");
            continue;
        }
        if (!bSenden)
            continue;

        Bytes block;
        {
            std::lock_guard lock(m_mutex);
            if (m_warteschlange.empty())
                continue;
            block = m_warteschlange.front();
            m_warteschlange.pop_front();
            m_bSendet = true;
        }
        const ESendeErgebnis r = m_prozedur.SendeBlock(block);
        if (r == ESendeErgebnis::Nachgegeben) {
            {
                std::lock_guard lock(m_mutex);
                // Back to the front to keep its place. The partner's block is received first, and
                // the reaction to it then goes ahead of this one.
                m_warteschlange.push_front(std::move(block));
                m_bSendet = false;
            }
            Empfange();
            continue;
        }
        std::lock_guard lock(m_mutex);
        m_bSendet = false;
        switch (r) {
        case ESendeErgebnis::Quittiert:
            ++m_zaehler.nGesendet;
            break;
        case ESendeErgebnis::Nachgegeben:
            break;
        case ESendeErgebnis::KeineVerbindung:
        case ESendeErgebnis::Abgewiesen:
            ++m_zaehler.nNichtGesendet;
            Notiz("Telegramm aufgegeben");
            break;
        // A stop counts neither as sent nor as given up, and the block is not queued again.
        case ESendeErgebnis::Gestoppt:
            break;
        }
    }
}

void CMaschinensimulator::Empfange()
{
    // Must be called without m_mutex: receiving can take long, and Verarbeite locks the mutex
    // itself, which is not recursive.
    const auto block = m_prozedur.EmpfangeBlock();
    if (block)
        Verarbeite(*block);
}

void CMaschinensimulator::Verarbeite(const Bytes& block)
{
    std::lock_guard lock(m_mutex);
    // The length alone tells the two apart: four bytes are a reaction to one of our telegrams,
    // anything else is treated as a telegram.
    if (block.size() == 4) {
        ++m_zaehler.nReaktionen;
        std::copy(block.begin(), block.end(), m_zaehler.letzteReaktion.begin());
        const bool bFehler = block[0] || block[1] || block[2] || block[3];
        if (bFehler)
            ++m_zaehler.nReaktionsfehler;
        Notiz("Reaktion " + CSpur::Hex(block) + (bFehler ? " (Fehler)" : ""));
        return;
    }
    ++m_zaehler.nTelegramme;
    CRk512Telegramm t;
    const std::uint8_t nFehler = t.Dekodiere(block);
    // Taken before the data are used, so the telegram is counted but reaches neither PLC nor NC.
    if (m_fehler.Nimm(EFehler::KeineReaktion)) {
        Notiz("Fehler: keine Reaktion, Telegramm verworfen");
        return;
    }
    const auto rk = CRk512Telegramm::Reaktion(nFehler);
    Bytes reaktion(rk.begin(), rk.end());
    if (auto f = m_fehler.Nimm(EFehler::Reaktionsfehler)) {
        Notiz("Fehler: Reaktion " + CSpur::Hex(f->abBytes));
        reaktion = f->abBytes;
    }
    // The reaction has to precede everything waiting, including the answer queued below. A
    // falsified reaction does not stop the job from being carried out.
    m_warteschlange.push_front(reaktion);
    if (nFehler) {
        ++m_zaehler.nAbgelehnt;
        Notiz(plattform::Formatiere("Telegramm abgelehnt, Fehler %u", static_cast<unsigned>(nFehler)));
        return;
    }
    if (t.m_nDb == DB_PLC) {
        Notiz(plattform::Formatiere("PLC-Ausgaenge ab Byte %u: %zu Bytes", 256u + 2u * t.m_nDw, t.m_abDaten.size()));
        // m_nDw counts words, the PLC takes a byte offset: word 10 is offset 20 and appears in the
        // note as byte 276.
        m_plc.Ausgaenge(2u * t.m_nDw, t.m_abDaten);
        // Lets the PLC act on the new outputs at once instead of on the next pass of the loop.
        m_plc.Takt(m_uhr.Millisekunden(), m_nc);
        return;
    }
    const auto auftrag = CAs512Auftrag::Dekodiere(t.m_abDaten);
    if (!auftrag) {
        Notiz("AS512-Laengenfeld passt nicht zu den Daten, keine Antwort");
        return;
    }
    auto antwort = m_nc.Bearbeite(*auftrag);
    if (!antwort)
        return;
    // The NC has already carried out the job; only its answer is withheld. This and the two faults
    // below are used up only when there is an answer to disturb.
    if (m_fehler.Nimm(EFehler::KeineAntwort)) {
        Notiz("Fehler: Antwort \"" + antwort->m_strName + "\" bleibt aus");
        return;
    }
    if (auto f = m_fehler.Nimm(EFehler::FalscheAntwort)) {
        Notiz("Fehler: Antwort \"" + f->strText + "\" statt \"" + antwort->m_strName + "\"");
        antwort->m_strName = f->strText;
    }
    std::optional<std::uint16_t> nLaenge;
    if (auto f = m_fehler.Nimm(EFehler::As512Laenge)) {
        nLaenge = static_cast<std::uint16_t>(f->nWert);
        Notiz(plattform::Formatiere("Fehler: AS512-Laengenfeld %d", f->nWert));
    }
    Notiz("Antwort \"" + antwort->m_strName + "\" mit " + std::to_string(antwort->m_abDaten.size()) +
          " Datenbytes" + (antwort->m_bEnde ? ", Ende" : ""));
    CRk512Telegramm a;
    a.m_nDb = DB_NC;
    a.m_nDw = DW_NC;
    a.m_nKmByte = KM_NC_BYTE;
    a.m_nKmBit = KM_NC_BIT;
    a.m_abDaten = antwort->Kodiere(nLaenge);
    m_warteschlange.push_back(Telegramm(a));
}

} // namespace maschinensimulator
