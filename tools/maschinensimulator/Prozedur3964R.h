#pragma once
// The 3964R line procedure as the machine's side runs it: normally the station with the lower
// priority, which gives way when both stations start a block at the same moment. A second
// instance with the higher priority plays the PC's part in tests.

#include "Fehlerplan.h"
#include "Leitung.h"
#include "Spur.h"
#include "Steuerzeichen.h"

#include <optional>
#include <span>

namespace maschinensimulator {

enum class ESendeErgebnis {
    Quittiert,       // the partner acknowledged the block with DLE
    KeineVerbindung, // six connection attempts went unanswered
    Abgewiesen,      // six blocks were refused
    Nachgegeben,     // start conflict: the partner's block comes first (its STX is consumed)
    Gestoppt,
};

class C3964R {
public:
    C3964R(CLeitung& leitung, CSpur* pSpur, CFehlerplan* pFehler, bool bHohePrioritaet);

    ESendeErgebnis SendeBlock(std::span<const std::uint8_t> daten);
    // Called after the partner's STX was read: answers it and takes one block.
    std::optional<Bytes> EmpfangeBlock();

    // The bytes of a block after the connection build-up: data with every DLE doubled, DLE ETX
    // and the block check character over all of them (the BCC itself is never doubled).
    static Bytes Rahmen(std::span<const std::uint8_t> daten);

private:
    // After our NAK in the middle of the partner's block: reads its rest away up to DLE ETX
    // and the check character, or up to the partner's new STX, which stays unread (true); or
    // until the partner pauses (false). bDle: the last character read was a DLE not yet paired.
    bool LiesRestWeg(bool bDle);
    std::optional<SFehler> Fehler(EFehler e) { return m_pFehler ? m_pFehler->Nimm(e) : std::nullopt; }
    std::optional<SFehler> Sieh(EFehler e) const { return m_pFehler ? m_pFehler->Sieh(e) : std::nullopt; }
    void Notiz(const std::string& s)
    {
        if (m_pSpur)
            m_pSpur->Notiz(s);
    }

    CLeitung& m_leitung;
    CSpur* m_pSpur;
    CFehlerplan* m_pFehler;
    bool m_bHohePrioritaet;
    // The block we last gave way with and how often it had failed: its repetitions go on
    // counting when it is sent again, so that giving way never grants a block more than six.
    Bytes m_nachgegeben;
    // A block we broke off may go on arriving after a pause: our own next block waits for a
    // quiet line.
    bool m_bRestErwartet = false;
    int m_nNachgegebenVersuche = 0;
    int m_nNachgegebenBloecke = 0;
};

} // namespace maschinensimulator
