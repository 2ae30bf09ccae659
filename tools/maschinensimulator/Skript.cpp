/*
 * Turns one line of text into a call on the simulator. Fuehre splits the line into words, selects
 * the command by its first word and mostly by the word count too, and checks numbers before it
 * makes the call, so a refused line changes nothing in the simulator. Fault commands go on to
 * LeseFehler, which looks the kind up in a table and builds an SFehler from the remaining words.
 * Neither keeps anything from one line to the next, and a waiting time is only reported back for
 * the caller to observe.
 */
#include "Skript.h"

#include <charconv>
#include <map>
#include <sstream>
#include <vector>

namespace maschinensimulator {

namespace {

// Splits at whitespace, so leading blanks and a trailing carriage return vanish. No word in the
// result is empty, which Fuehre relies on when it reads w[0][0].
std::vector<std::string> Worte(std::string_view zeile)
{
    std::vector<std::string> w;
    std::istringstream in{std::string(zeile)};
    for (std::string s; in >> s;)
        w.push_back(s);
    return w;
}

// Decimal or 0x-hexadecimal integer, nothing else on the word.
std::optional<long> Zahl(const std::string& s)
{
    // Sign and prefix are taken off by hand because from_chars does not accept "0x". For "-0x10"
    // ab moves from 1 to 3, the digits give 16 and the result is -16.
    int basis = 10;
    std::size_t ab = 0;
    bool negativ = false;
    if (!s.empty() && s[0] == '-') {
        negativ = true;
        ab = 1;
    }
    // Needs at least one character after the prefix. A bare "0x" stays decimal, stops at the 'x'
    // and is refused below.
    if (s.size() > ab + 2 && s[ab] == '0' && (s[ab + 1] == 'x' || s[ab + 1] == 'X')) {
        basis = 16;
        ab += 2;
    }
    long n = 0;
    const char* anfang = s.data() + ab;
    const char* ende = s.data() + s.size();
    auto [p, ec] = std::from_chars(anfang, ende, n, basis);
    // The whole word must be used up, so "12ms" is refused; a number too large for long arrives
    // here as an error in ec.
    if (ec != std::errc() || p != ende || anfang == ende)
        return std::nullopt;
    return negativ ? -n : n;
}

// Describes which words a fault kind takes. A kind with both a text and numbers has the text
// first, as in "nc_fehler <job> <number>".
struct SArt {
    EFehler eArt;
    int nWerte; // number values that follow the kind (text kinds: 1 word); -1: one, optional
    bool bText;
};

const std::map<std::string, SArt>& Arten()
{
    // Built on the first call and kept until the program ends, so LeseFehler may hold references
    // into it. A new kind needs its entry here, and one with two or more numbers also its own
    // branch where LeseFehler stores the values.
    static const std::map<std::string, SArt> arten{
        {"kein_dle", {EFehler::KeinDle, 0, false}},
        {"spaetes_dle", {EFehler::SpaetesDle, 1, false}},
        {"keine_quittung", {EFehler::KeineQuittung, 0, false}},
        {"spaete_quittung", {EFehler::SpaeteQuittung, 1, false}},
        {"nak_im_block", {EFehler::NakImBlock, 1, false}},
        {"auflegen", {EFehler::Auflegen, 2, false}},
        {"falsche_bcc", {EFehler::FalscheBcc, 0, false}},
        {"zeichenpause", {EFehler::Zeichenpause, 2, false}},
        {"startkonflikt", {EFehler::Startkonflikt, -1, false}},
        {"reaktion", {EFehler::Reaktionsfehler, 4, false}},
        {"keine_reaktion", {EFehler::KeineReaktion, 0, false}},
        {"keine_antwort", {EFehler::KeineAntwort, 0, false}},
        {"nc_fehler", {EFehler::NcFehler, 1, true}},
        {"falsche_antwort", {EFehler::FalscheAntwort, 0, true}},
        {"ueberlang", {EFehler::UeberlangerBlock, 1, false}},
        {"wortzahl", {EFehler::Rk512Wortzahl, 1, false}},
        {"as512_laenge", {EFehler::As512Laenge, 1, false}},
        {"feindlicher_name", {EFehler::FeindlicherName, 0, true}},
        {"kein_lebenszeichen", {EFehler::KeinLebenszeichen, 0, false}},
    };
    return arten;
}

} // namespace

std::optional<SFehler> CSkript::LeseFehler(const std::vector<std::string>& w, std::string* pFehler)
{
    auto fehler = [&](std::string s) -> std::optional<SFehler> {
        if (pFehler)
            *pFehler = std::move(s);
        return std::nullopt;
    };
    if (w.empty())
        return fehler("Fehlerart fehlt");
    const auto it = Arten().find(w[0]);
    if (it == Arten().end())
        return fehler("unbekannte Fehlerart: " + w[0]);
    const SArt& art = it->second;
    SFehler f;
    f.eArt = art.eArt;
    // Index of the next unread word. Each part below moves it past what it has taken, so at the
    // end it must equal the word count: "auflegen 500 10 mal 3" takes it from 1 to 3 and then to
    // 5.
    std::size_t i = 1;
    if (art.bText) {
        if (i >= w.size())
            return fehler(w[0] + ": Text fehlt");
        f.strText = w[i++];
        // Job names are six characters, the missing ones blanks ("QNCLF" is "QNCLF ").
        if (art.eArt == EFehler::FalscheAntwort)
            f.strText.resize(6, ' ');
    }
    std::vector<long> werte;
    // The optional number is taken only if the word parses as one. In "startkonflikt immer" the
    // second word stays unread and is picked up by the repeat part below.
    if (art.nWerte < 0 && i < w.size()) {
        if (const auto n = Zahl(w[i])) {
            werte.push_back(*n);
            ++i;
        }
    }
    // Does not run at all for the optional kind, whose count is -1.
    for (int k = 0; k < art.nWerte; ++k, ++i) {
        const auto n = i < w.size() ? Zahl(w[i]) : std::nullopt;
        if (!n)
            return fehler(w[0] + ": Zahl erwartet");
        werte.push_back(*n);
    }
    // The four reaction bytes go into abBytes; nWert keeps its default for this kind.
    if (art.eArt == EFehler::Reaktionsfehler) {
        for (long b : werte) {
            if (b < 0 || b > 255)
                return fehler("reaktion: Bytes 0..255");
            f.abBytes.push_back(static_cast<std::uint8_t>(b));
        }
    } else if (art.eArt == EFehler::Zeichenpause || art.eArt == EFehler::Auflegen) {
        // The order follows the command: milliseconds first, then the number of characters after
        // which the fault sets in.
        f.nWert = static_cast<int>(werte[0]);
        f.nNach = static_cast<int>(werte[1]);
    } else if (!werte.empty()) {
        f.nWert = static_cast<int>(werte[0]);
    }
    if (i < w.size() && w[i] == "immer") {
        // -1 stands for "immer". With neither "immer" nor "mal", nAnzahl keeps the default of
        // SFehler.
        f.nAnzahl = -1;
        ++i;
    } else if (i + 1 < w.size() && w[i] == "mal") {
        const auto n = Zahl(w[i + 1]);
        if (!n || *n < 1)
            return fehler("mal: Anzahl ab 1");
        f.nAnzahl = static_cast<int>(*n);
        i += 2;
    }
    // Also catches a "mal" with no number behind it, since the branch above needs a following
    // word.
    if (i != w.size())
        return fehler("zu viele Angaben: " + w[i]);
    return f;
}

SBefehlsergebnis CSkript::Fuehre(CMaschinensimulator& sim, std::string_view zeile)
{
    // The defaults mean success without waiting, so the branches only fill in what differs.
    SBefehlsergebnis e;
    auto fehler = [&](std::string s) {
        e.bOk = false;
        e.strFehler = std::move(s);
        return e;
    };
    const auto w = Worte(zeile);
    if (w.empty() || w[0][0] == '#')
        return e;
    const std::string& b = w[0];
    const std::size_t n = w.size();
    if (b == "ncstart" && n == 1)
        sim.NcStart();
    else if (b == "ende" && n == 1)
        sim.ProgrammEnde();
    else if (b == "halt" && n == 1)
        sim.Halt();
    else if (b == "reset" && n == 1)
        sim.NcResetTaste();
    else if (b == "plc" && n == 1)
        sim.SendePlcDaten();
    else if (b == "maschine" && n == 2 && (w[1] == "ein" || w[1] == "aus"))
        sim.MaschineEin(w[1] == "ein");
    else if (b == "spanner" && n == 2) {
        // An empty optional tells the simulator to follow; a number such as 0x80 is passed as the
        // fixed byte 128.
        if (w[1] == "folgen") {
            sim.Spanner(std::nullopt);
        } else {
            const auto v = Zahl(w[1]);
            if (!v || *v < 0 || *v > 255)
                return fehler("spanner: folgen oder ein Byte 0..255");
            sim.Spanner(static_cast<std::uint8_t>(*v));
        }
    } else if (b == "eingang" && n == 3) {
        const auto byte = Zahl(w[1]);
        const auto wert = Zahl(w[2]);
        if (!byte || *byte < 0 || *byte > 255 || !wert || *wert < 0 || *wert > 255)
            return fehler("eingang: Byte 0..255 und Wert 0..255");
        sim.SetzeEingang(static_cast<std::size_t>(*byte), static_cast<std::uint8_t>(*wert));
    } else if (b == "warte" && n == 2) {
        const auto ms = Zahl(w[1]);
        // The upper limit is one hour, which also keeps the cast to int within range.
        if (!ms || *ms < 0 || *ms > 3600000)
            return fehler("warte: Millisekunden 0..3600000");
        e.nWarteMs = static_cast<int>(*ms);
    } else if (b == "fehler" && n == 2 && w[1] == "aus") {
        // Has to come before the general "fehler" branch, which would look "aus" up as a fault
        // kind and refuse it.
        sim.FehlerLoeschen();
    } else if (b == "fehler") {
        std::string grund;
        auto f = LeseFehler(std::vector<std::string>(w.begin() + 1, w.end()), &grund);
        if (!f)
            return fehler(grund);
        sim.Fehler(std::move(*f));
    } else {
        return fehler("unbekannter Befehl: " + std::string(zeile));
    }
    return e;
}

} // namespace maschinensimulator
