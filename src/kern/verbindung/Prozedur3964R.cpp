#include "kern/verbindung/Prozedur3964R.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

namespace {

std::int64_t Systemzeit()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

const plattform::CSystemUhr g_systemUhr;

} // namespace

CProzedur3964R::CProzedur3964R(INcLeitung& leitung, CTraceRing3964R& ring, Zeitstempel zeit,
                               const plattform::IUhr* pUhr)
    : m_leitung(leitung), m_ring(ring), m_zeit(zeit ? std::move(zeit) : Zeitstempel(Systemzeit)),
      m_uhr(pUhr ? *pUhr : g_systemUhr)
{
}

bool CProzedur3964R::SpaeteQuittung()
{
    const auto ende = m_uhr.Jetzt() + std::chrono::milliseconds(AUFBAUWARTEZEIT_MS);
    bool bDle = false;
    // Bounded by characters too, for a port whose clock stands still.
    for (int n = 0; n < 4 * MAX_BLOCKDATEN; ++n) {
        const auto rest = std::chrono::ceil<std::chrono::milliseconds>(ende - m_uhr.Jetzt()).count();
        if (rest <= 0)
            break;
        const int c = Zeichen(static_cast<unsigned>(rest));
        if (c < 0)
            break;
        bDle = bDle || c == DLE;
    }
    return bDle;
}

int CProzedur3964R::Zeichen(unsigned nWarteMs)
{
    if (m_leitung.Lese(1, nWarteMs) < 1)
        return -1;
    return m_leitung.Empfangspuffer()[0];
}

void CProzedur3964R::Fehler(std::int32_t nCode)
{
    // Kept to 32 bits like the tick counts of the ring's readers; never 0 or negative.
    auto nZeit = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_zeit()));
    if (nZeit <= 0)
        nZeit += 65536;
    m_ring.SchreibeFehler(nCode, nZeit);
}

std::int32_t CProzedur3964R::prozedur_3964r(std::uint8_t nModus, std::uint8_t* pPuffer, std::int32_t* pLaenge)
{
    if (nModus == MODUS_3964R_SENDEN)
        return Senden(pPuffer, pLaenge);
    if (nModus == MODUS_3964R_EMPFANGEN)
        return Empfangen(pPuffer, pLaenge);
    return ERG_3964R_NICHTS_GETAN;
}

std::int32_t CProzedur3964R::Senden(const std::uint8_t* pPuffer, const std::int32_t* pLaenge)
{
    constexpr auto SENDEN = CTraceRing3964R::RICHTUNG_SENDEN;
    int nVersuche = 0;
    int nBloecke = 0;
    for (;;) {
        Sende(STX);
        int c = Zeichen(QUITTUNGSZEIT_MS);
        if (c == STX) {
            // Both started at once: we keep the line, the partner has to give way with DLE.
            c = Zeichen(KONFLIKTZEIT_MS);
            if (c != DLE)
                c = STX; // none or anything else: a wrong answer
        }
        if (c < 0) {
            Fehler(ERG_3964R_ZEITUEBERSCHREITUNG);
            m_ring.Schliesse(SENDEN);
            ++nVersuche;
        } else if (c != DLE) {
            Fehler(ERG_3964R_FALSCHES_ZEICHEN);
            m_ring.Schliesse(SENDEN);
            ++nVersuche;
        } else if (block_senden_3964r(pLaenge, pPuffer) == 0) {
            m_ring.Schliesse(SENDEN);
            return ERG_3964R_GESENDET;
        } else {
            m_ring.Schliesse(SENDEN);
            ++nBloecke;
            // A partner that acknowledges after our limit holds the block all the same; its
            // late DLE would otherwise answer the next STX and the block would reach it twice.
            // Input before the new build-up is read away here and purged again with the STX.
            // A DLE in the wait ends the send: repeating would hand the partner a second copy.
            if (nBloecke < VERSUCHE && m_bQuittungOffen && SpaeteQuittung())
                nBloecke = VERSUCHE;
        }

        std::int32_t nFehler = 0;
        if (nVersuche >= VERSUCHE)
            nFehler = ERG_3964R_KEINE_VERBINDUNG;
        else if (nBloecke >= VERSUCHE)
            nFehler = ERG_3964R_BLOCKFEHLER;
        if (nFehler == 0)
            continue; // every repetition begins with a new connection build-up
        Fehler(nFehler);
        m_ring.Schliesse(SENDEN);
        Fehler(nFehler);
        Sende(NAK);
        m_ring.Schliesse(SENDEN);
        return nFehler;
    }
}

std::int32_t CProzedur3964R::block_senden_3964r(const std::int32_t* pLaenge, const std::uint8_t* pDaten)
{
    std::uint8_t bcc = 0;
    // Sends one character and looks whether the partner broke off meanwhile.
    auto sende = [&](std::uint8_t b) {
        SendeWeiter(b);
        bcc ^= b;
        return Zeichen(0) != NAK;
    };
    m_bQuittungOffen = false;
    const std::int32_t n = std::max<std::int32_t>(0, *pLaenge);
    for (std::int32_t i = 0; i < n; ++i) {
        if (!sende(pDaten[i]) || (pDaten[i] == DLE && !sende(DLE))) {
            Fehler(ERG_3964R_BLOCKFEHLER);
            return ERG_3964R_BLOCKFEHLER;
        }
    }
    SendeWeiter(DLE);
    SendeWeiter(ETX);
    bcc ^= DLE ^ ETX;
    SendeWeiter(bcc);
    const int c = Zeichen(QUITTUNGSZEIT_MS);
    if (c == DLE)
        return 0;
    m_bQuittungOffen = c != NAK;
    Fehler(ERG_3964R_ZEITUEBERSCHREITUNG);
    return ERG_3964R_BLOCKFEHLER;
}

std::int32_t CProzedur3964R::Empfangen(std::uint8_t* pPuffer, std::int32_t* pLaenge)
{
    constexpr auto EMPFANGEN = CTraceRing3964R::RICHTUNG_EMPFANGEN;
    int c = Zeichen(0);
    if (c < 0)
        return ERG_3964R_NICHTS_DA;
    int nBloecke = 0;
    for (;;) {
        if (c != STX) {
            Fehler(ERG_3964R_FALSCHES_ZEICHEN);
            Sende(NAK);
            m_ring.Schliesse(EMPFANGEN);
            return ERG_3964R_FALSCHES_ZEICHEN;
        }
        if (block_empfangen_3964r(pLaenge, pPuffer) == 0) {
            m_ring.Schliesse(EMPFANGEN);
            return ERG_3964R_EMPFANGEN;
        }
        m_ring.Schliesse(EMPFANGEN);
        if (++nBloecke >= VERSUCHE) {
            Fehler(ERG_3964R_BLOCKFEHLER);
            m_ring.Schliesse(EMPFANGEN);
            return ERG_3964R_BLOCKFEHLER;
        }
        c = Zeichen(WIEDERHOLUNG_MS);
        if (c < 0) {
            Fehler(ERG_3964R_ZEITUEBERSCHREITUNG);
            m_ring.Schliesse(EMPFANGEN);
            return ERG_3964R_ZEITUEBERSCHREITUNG;
        }
    }
}

std::int32_t CProzedur3964R::block_empfangen_3964r(std::int32_t* pLaenge, std::uint8_t* pPuffer)
{
    Sende(DLE);
    int c = Zeichen(ERSTES_ZEICHEN_MS);
    if (c < 0) {
        Fehler(ERG_3964R_ZEITUEBERSCHREITUNG);
        return ERG_3964R_ZEITUEBERSCHREITUNG;
    }
    std::array<std::uint8_t, MAX_BLOCKDATEN> daten;
    std::int32_t nDaten = 0;
    std::uint8_t bcc = 0;
    std::uint8_t vorher = STX;
    bool bEndeGelesen = false; // DLE ETX arrived: the next character is the BCC
    bool bVollstaendig = false;
    bool bUeberlang = false;
    bool bEinzelnesDle = false;
    auto speichere = [&](std::uint8_t b) {
        if (nDaten < MAX_BLOCKDATEN) {
            daten[static_cast<std::size_t>(nDaten++)] = b;
        } else if (!bUeberlang) {
            bUeberlang = true;
            Fehler(ERG_3964R_UEBERLANG);
        }
    };
    for (;;) {
        const auto b = static_cast<std::uint8_t>(c);
        if (bEndeGelesen) {
            bVollstaendig = true;
            break;
        }
        bcc ^= b;
        if (vorher == DLE && b == DLE) {
            speichere(DLE);
            vorher = STX; // a third DLE starts a new pair
        } else if (vorher == DLE && b == ETX) {
            bEndeGelesen = true;
        } else if (b == DLE) {
            vorher = DLE;
        } else {
            // A lone DLE before anything but DLE or ETX breaks the framing: the block is refused.
            if (vorher == DLE)
                bEinzelnesDle = true;
            speichere(b);
            vorher = b;
        }
        c = Zeichen(ZEICHENVERZUG_MS);
        if (c < 0) {
            Fehler(ERG_3964R_ZEITUEBERSCHREITUNG);
            break;
        }
    }
    if (bVollstaendig) {
        const bool bBccRichtig = static_cast<std::uint8_t>(c) == bcc;
        if (bBccRichtig && !bUeberlang && !bEinzelnesDle && nDaten <= *pLaenge) {
            Sende(DLE);
            std::copy_n(daten.begin(), nDaten, pPuffer);
            *pLaenge = nDaten;
            return 0;
        }
        if (!bBccRichtig || nDaten > *pLaenge || bEinzelnesDle)
            Fehler(ERG_3964R_BCC_ODER_KAPAZITAET);
    }
    Sende(NAK);
    return ERG_3964R_BLOCKFEHLER;
}
