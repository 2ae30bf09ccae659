/*
 * Turns numbers into field text and field text back into checked numbers. LeseFeld trims one text,
 * parses it by the field's kind, then checks the bounds; LeseFelder runs it over a whole list and
 * hands over the values only if every number field passes.
 */
#include "kern/bildschirme/Feld.h"

#include "plattform/Format.h"
#include "plattform/Zahlen.h"

#include <cmath>
#include <limits>

namespace {

// Strips only spaces and tabs. The result is a view into the caller's text and must not outlive
// it.
std::string_view OhneLeerzeichen(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Bounds are named as the dialogs always named them: "%.15g" of the double.
std::string Grenze(double d) { return plattform::Formatiere("%.15g", d); }

} // namespace

std::string FeldText(const SFeld& feld, double dWert)
{
    // A switch is written like an integer, without decimals.
    if (feld.art == EFeldArt::Ganzzahl || feld.art == EFeldArt::Schalter)
        return plattform::Formatiere("%.0f", dWert);
    return plattform::Formatiere("%.15g", dWert);
}

CPruefErgebnis LeseFeld(const SFeld& feld, std::string_view text, double& wert)
{
    const std::string_view t = OhneLeerzeichen(text);
    std::size_t n = 0;
    double d = 0.0;
    if (feld.art == EFeldArt::Ganzzahl) {
        const long l = plattform::LeseLong(t, &n);
        // n counts the characters read: 0 means no number, and less than the length means
        // something follows it, as in "12a". The int limits matter where long is wider than int.
        if (n == 0 || n != t.size() || l < std::numeric_limits<int>::min() ||
            l > std::numeric_limits<int>::max())
            return CPruefErgebnis::Fehler(kMeldungGanzzahlErwartet);
        d = static_cast<double>(l);
        // Both bounds are inclusive: with 0 to 10, the value 10 passes and 11 is refused.
        if (feld.bGrenzen && (d < feld.dMin || d > feld.dMax))
            return CPruefErgebnis::Fehler(kMeldungGanzzahlZwischen,
                                          {plattform::Formatiere("%.0f", feld.dMin),
                                           plattform::Formatiere("%.0f", feld.dMax)});
    } else {
        d = plattform::LeseDouble(t, &n);
        // NaN has to be stopped here, since both bound comparisons below would be false for it and
        // let it pass.
        if (n == 0 || n != t.size() || !std::isfinite(d))
            return CPruefErgebnis::Fehler(kMeldungZahlErwartet);
        if (feld.bGrenzen && (d < feld.dMin || d > feld.dMax))
            return CPruefErgebnis::Fehler(kMeldungZahlZwischen, {Grenze(feld.dMin), Grenze(feld.dMax)});
    }
    wert = d;
    return CPruefErgebnis::Ok();
}

SFeldFehler LeseFelder(const std::vector<SFeld>& felder, const std::vector<std::string>& texte,
                       std::vector<double>& werte)
{
    // Work on a copy, so that a refusal halfway leaves werte as it was. Switch and text fields are
    // skipped below and keep their old value; slots added by the resize start at 0.
    std::vector<double> neu = werte;
    neu.resize(felder.size());
    for (std::size_t i = 0; i < felder.size(); ++i) {
        const auto& f = felder[i];
        if (f.art != EFeldArt::Zahl && f.art != EFeldArt::Ganzzahl)
            continue;
        // A field without a text counts as empty, and a number field then refuses it.
        const std::string_view t = i < texte.size() ? std::string_view(texte[i]) : std::string_view();
        auto e = LeseFeld(f, t, neu[i]);
        if (!e.m_bAkzeptiert)
            return {static_cast<int>(i), std::move(e)};
    }
    werte = std::move(neu);
    return {};
}
