#pragma once
// The progress window of the start-up, and the arithmetic of its bar.

#include <cstddef>
#include <string>

// The window: a text and a bar. The user interface shows it; tests record it.
class IStartAnzeige {
public:
    virtual ~IStartAnzeige() = default;
    virtual void Zeige() = 0;
    virtual void SetzeText(const std::string& text) = 0;
    virtual void SetzeBereich(int nVon, int nBis) = 0;
    virtual void SetzePosition(int nPosition) = 0;
    virtual void Schliesse() = 0;
};

// One loading phase's bar: n matching files give the range 0..n and a step of n / 20; each
// test of a running file counter that is a multiple of the step advances the bar by one step,
// so a phase moves it about 20 times, and fewer than 20 files never move it.
class CFortschritt {
public:
    explicit CFortschritt(IStartAnzeige& anzeige) : m_anzeige(anzeige) {}

    // Position 0 and the phase's text.
    void Beginne(const std::string& text);
    // Range and step for n files; n == 0 sets nothing.
    void Vorbereiten(std::size_t n);
    void Teste(std::size_t nZaehler);

    std::size_t Schrittweite() const { return m_nSchritt; }
    // The window, for a loader that drives the bar itself.
    IStartAnzeige& Anzeige() const { return m_anzeige; }
    int Position() const { return m_nPosition; }

private:
    IStartAnzeige& m_anzeige;
    std::size_t m_nSchritt = 0;
    int m_nPosition = 0;
};
