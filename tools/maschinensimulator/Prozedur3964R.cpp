#include "Prozedur3964R.h"

#include "plattform/Format.h"

#include <algorithm>
#include <utility>

namespace maschinensimulator {

namespace {
constexpr int RUHE_MS = 20; // real time without a character before a repetition
} // namespace

C3964R::C3964R(CLeitung& leitung, CSpur* pSpur, CFehlerplan* pFehler, bool bHohePrioritaet)
    : m_leitung(leitung), m_pSpur(pSpur), m_pFehler(pFehler), m_bHohePrioritaet(bHohePrioritaet)
{
}

Bytes C3964R::Rahmen(std::span<const std::uint8_t> daten)
{
    Bytes r;
    r.reserve(daten.size() + 8);
    std::uint8_t bcc = 0;
    auto zeichen = [&](std::uint8_t b) {
        r.push_back(b);
        bcc ^= b;
    };
    for (std::uint8_t b : daten) {
        zeichen(b);
        if (b == DLE)
            zeichen(DLE);
    }
    zeichen(DLE);
    zeichen(ETX);
    r.push_back(bcc);
    return r;
}

ESendeErgebnis C3964R::SendeBlock(std::span<const std::uint8_t> daten)
{
    int nVersuche = 0;
    int nBloecke = 0;
    if (!m_nachgegeben.empty() && std::equal(daten.begin(), daten.end(), m_nachgegeben.begin(), m_nachgegeben.end())) {
        nVersuche = m_nNachgegebenVersuche;
        nBloecke = m_nNachgegebenBloecke;
        m_nachgegeben.clear();
    }
    auto nachgeben = [&] {
        Notiz("Startkonflikt: die Gegenstelle hat Vorrang");
        m_nachgegeben.assign(daten.begin(), daten.end());
        m_nNachgegebenVersuche = nVersuche;
        m_nNachgegebenBloecke = nBloecke;
        return ESendeErgebnis::Nachgegeben;
    };
    for (;;) {
        if (m_leitung.Gestoppt())
            return ESendeErgebnis::Gestoppt;
        // A repetition starts on a quiet line, and so does our block after one of the partner's
        // that we broke off (its rest is still on its way): the partner refuses every stray
        // character of a broken block with NAK, and such a NAK must not answer the new STX; a
        // DLE among the rest must not pass for its answer either. An STX followed
        // by quiet is no stray character but the partner starting a block of its own while we
        // waited: it waits for our DLE, so we give way as in a start conflict. Swallowed, both
        // sides would keep colliding in step until the repetitions run out.
        if (nVersuche + nBloecke > 0 || std::exchange(m_bRestErwartet, false)) {
            // Bounded by characters, as long as the longest block takes on the line.
            for (std::size_t i = 0; i < 2 * (MAX_BLOCKDATEN + 8); ++i) {
                const auto z = m_leitung.Lausche(RUHE_MS);
                if (!z)
                    break;
                if (*z == STX && !m_bHohePrioritaet && !m_leitung.Lausche(RUHE_MS))
                    return nachgeben();
            }
        }
        m_leitung.Sende(STX);
        auto c = m_leitung.Lese(QUITTUNGSZEIT_MS);
        if (c == STX) {
            if (!m_bHohePrioritaet)
                return nachgeben();
            c = m_leitung.Lese(QUITTUNGSZEIT_MS);
        }
        if (c != DLE) {
            if (!c && m_leitung.Getrennt())
                return ESendeErgebnis::KeineVerbindung;
            Notiz(c ? "STX nicht mit DLE beantwortet" : "keine Antwort auf STX");
            if (++nVersuche >= WIEDERHOLUNGEN)
                return ESendeErgebnis::KeineVerbindung;
            continue;
        }

        Bytes block(daten.begin(), daten.end());
        if (auto f = Fehler(EFehler::UeberlangerBlock)) {
            Notiz(plattform::Formatiere("Fehler: Block auf %d Datenbytes verlaengert", f->nWert));
            if (f->nWert > 0 && block.size() < static_cast<std::size_t>(f->nWert))
                block.resize(static_cast<std::size_t>(f->nWert), 0x00);
        }
        Bytes rahmen = Rahmen(block);
        if (Fehler(EFehler::FalscheBcc)) {
            Notiz("Fehler: falsche Blockpruefsumme");
            rahmen.back() ^= 0xFF;
        }
        bool bAbgebrochen = false;
        if (auto f = Fehler(EFehler::Zeichenpause)) {
            const std::size_t n = std::min(rahmen.size(), static_cast<std::size_t>(std::max(0, f->nNach)));
            Notiz(plattform::Formatiere("Fehler: %d ms Pause nach %zu Zeichen", f->nWert, n));
            m_leitung.Sende(std::span<const std::uint8_t>(rahmen.data(), n));
            m_leitung.Warte(f->nWert);
            // A partner that refused the block during the pause has it broken off: the rest
            // would only reach it as stray characters, each answered with a NAK that could
            // meet our repetition's STX.
            while (const auto z = m_leitung.Lese(0))
                bAbgebrochen = bAbgebrochen || *z == NAK;
            if (!bAbgebrochen)
                m_leitung.Sende(std::span<const std::uint8_t>(rahmen.data() + n, rahmen.size() - n));
        } else {
            m_leitung.Sende(rahmen);
        }
        c = bAbgebrochen ? std::optional<std::uint8_t>(NAK) : m_leitung.Lese(QUITTUNGSZEIT_MS);
        if (c == DLE)
            return ESendeErgebnis::Quittiert;
        Notiz(c == NAK ? "Block mit NAK abgewiesen" : "Block nicht quittiert");
        if (++nBloecke >= WIEDERHOLUNGEN)
            return ESendeErgebnis::Abgewiesen;
    }
}

bool C3964R::LiesRestWeg(bool bDle)
{
    // The rest of a block we refused is still on its way (the partner has handed it to its
    // port already). Taken up to the block's end here, none of it can pass for an answer to
    // our next STX, nor can our STX go out in the middle of it; how long the rest takes on the
    // line does not matter, only the character delay between two of its characters. A partner
    // that saw our NAK in time breaks the block off and starts its repetition at once: an STX
    // after which the line stays quiet for a character delay waits for our DLE, and is left
    // for the idle loop to answer.
    auto ende = [this](int n, bool bEnde) {
        Notiz(plattform::Formatiere("Rest des abgewiesenen Blocks: %d Zeichen verworfen", n));
        return bEnde;
    };
    for (int n = 0; n < static_cast<int>(2 * (MAX_BLOCKDATEN + 8)); ++n) {
        const auto c = m_leitung.Lese(ZEICHENVERZUG_MS);
        if (!c)
            return ende(n, false);
        if (bDle && *c == ETX)
            return ende(n + 2, m_leitung.Lese(ZEICHENVERZUG_MS).has_value()); // and the check character
        if (*c == STX && !bDle) {
            const auto weiter = m_leitung.Lese(ZEICHENVERZUG_MS);
            if (!weiter) {
                m_leitung.Zurueck(STX);
                return ende(n, true);
            }
            m_leitung.Zurueck(*weiter);
            continue;
        }
        bDle = !bDle && *c == DLE;
    }
    return ende(static_cast<int>(2 * (MAX_BLOCKDATEN + 8)), false);
}

std::optional<Bytes> C3964R::EmpfangeBlock()
{
    if (Fehler(EFehler::KeinDle)) {
        Notiz("Fehler: STX bleibt unbeantwortet");
        return std::nullopt;
    }
    if (auto f = Fehler(EFehler::SpaetesDle)) {
        Notiz(plattform::Formatiere("Fehler: DLE erst nach %d ms", f->nWert));
        m_leitung.Warte(f->nWert);
        // STX repeated by the partner meanwhile belong to the connection we now accept.
        m_leitung.Verwerfe();
    }
    if (auto f = Fehler(EFehler::Startkonflikt)) {
        Notiz(plattform::Formatiere("Fehler: Startkonflikt, wir geben nach %d ms nach", f->nWert));
        m_leitung.Sende(STX);
        if (f->nWert > 0) {
            m_leitung.Warte(f->nWert);
            m_leitung.Verwerfe();
        }
    }
    // A fault that strikes after so many characters is used up only by a block that reaches
    // them: a shorter one (a reaction, a PLC telegram) goes through and leaves it for the next.
    int nNakNach = -1;
    if (auto f = Sieh(EFehler::NakImBlock))
        nNakNach = std::max(0, f->nWert);
    std::optional<SFehler> auflegen = Sieh(EFehler::Auflegen);
    m_leitung.Sende(DLE);

    Bytes daten;
    std::uint8_t bcc = 0;
    bool bDle = false;
    bool bUngueltig = false;
    std::size_t nDaten = 0;
    int nGelesen = 0;
    auto c = m_leitung.Lese(ERSTES_ZEICHEN_MS);
    if (!c) {
        Notiz("kein Zeichen nach DLE");
        return std::nullopt;
    }
    for (;;) {
        ++nGelesen;
        bcc ^= *c;
        if (bDle) {
            bDle = false;
            if (*c == ETX) {
                const auto empfangen = m_leitung.Lese(ZEICHENVERZUG_MS);
                if (!empfangen) {
                    Notiz("Zeichenverzug: keine Blockpruefsumme");
                    m_leitung.Sende(NAK);
                    return std::nullopt;
                }
                if (*empfangen != bcc || bUngueltig || nDaten > MAX_BLOCKDATEN) {
                    Notiz(*empfangen != bcc ? "Blockpruefsumme falsch"
                          : bUngueltig ? "einzelnes DLE in den Daten"
                                       : plattform::Formatiere("Block mit %zu Datenbytes zu lang", nDaten));
                    m_leitung.Sende(NAK);
                    return std::nullopt;
                }
                if (Fehler(EFehler::KeineQuittung)) {
                    Notiz("Fehler: Block bleibt unquittiert");
                    return std::nullopt;
                }
                if (auto f = Fehler(EFehler::SpaeteQuittung)) {
                    Notiz(plattform::Formatiere("Fehler: Quittung erst nach %d ms", f->nWert));
                    m_leitung.Warte(f->nWert);
                }
                m_leitung.Sende(DLE);
                return daten;
            }
            if (*c == DLE) {
                if (++nDaten <= MAX_BLOCKDATEN)
                    daten.push_back(DLE);
            } else {
                // A lone DLE before anything but DLE or ETX is a fault of the sender: refuse.
                bUngueltig = true;
            }
        } else if (*c == DLE) {
            bDle = true;
        } else if (++nDaten <= MAX_BLOCKDATEN) {
            daten.push_back(*c);
        }
        if (auflegen && nGelesen >= auflegen->nNach && Fehler(EFehler::Auflegen)) {
            // The line is down: neither side hears the other until it is back, and the
            // block broken off in it is lost.
            Notiz(plattform::Formatiere("Fehler: Leitung nach %d Zeichen fuer %d ms unterbrochen", nGelesen,
                                        auflegen->nWert));
            m_leitung.Warte(auflegen->nWert);
            m_leitung.Verwerfe();
            return std::nullopt;
        }
        if (nNakNach >= 0 && nGelesen >= nNakNach && Fehler(EFehler::NakImBlock)) {
            Notiz(plattform::Formatiere("Fehler: NAK nach %d Zeichen", nGelesen));
            m_leitung.Sende(NAK);
            m_bRestErwartet = !LiesRestWeg(bDle);
            return std::nullopt;
        }
        c = m_leitung.Lese(ZEICHENVERZUG_MS);
        if (!c) {
            Notiz("Zeichenverzug ueberschritten");
            m_leitung.Sende(NAK);
            m_bRestErwartet = true;
            return std::nullopt;
        }
    }
}

} // namespace maschinensimulator
