// libFuzzer target of the value-table pane's reader and writer: any bytes as an own table.
// Saved without an edit, the file keeps every line it writes back byte for byte (the only new
// lines are an empty info line the file lacked and a count line that did not count the rows),
// the table reads back as shown, and a second save gives the identical bytes. Then one cell
// and one info line are edited with the table's own characters: each save changes that line
// alone, in the file's encoding. A character the code page cannot hold is refused, and nothing
// ever becomes '?'.
#include "fuzz/FuzzHilfe.h"

#include "kern/bildschirme/bearbeitungsgaenge/BgMakroTabelleModell.h"
#include "kern/eingaben/CustomDDX.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Codepage.h"
#include "plattform/Format.h"
#include "plattform/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

class CStill final : public IBgScheibenFragen {
public:
    void Meldung(int nummer, const std::vector<std::string>&) override { nLetzte = nummer; }
    EBgAntwort Frage(int, const std::string&, EBgKnoepfe) override { return EBgAntwort::Ja; }
    void ZeigeFehler(const CFehlerDaten&) override {}
    void AktualisiereAnsichten(bool) override {}
    int nLetzte = 0;
};

void Pruefe(bool b)
{
    if (!b)
        std::abort();
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kDurchmesser = "\xE2\x8C\x80";

// The file's lines with their ends, the byte order mark apart.
std::vector<std::string_view> Zeilen(std::string_view bytes)
{
    if (bytes.starts_with(kBom))
        bytes.remove_prefix(kBom.size());
    std::vector<std::string_view> a;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t lf = bytes.find('\n', i);
        const std::size_t ende = lf == std::string_view::npos ? bytes.size() : lf + 1;
        a.push_back(bytes.substr(i, ende - i));
        i = ende;
    }
    return a;
}

// A line without its end as the reader takes it: the LF and up to two CRs before it.
std::string_view OhneEnde(std::string_view z)
{
    if (z.ends_with('\n'))
        z.remove_suffix(1);
    for (int k = 0; k < 2 && z.ends_with('\r'); ++k)
        z.remove_suffix(1);
    return z;
}

bool Gleich(const CBgMakroTabelleModell& m, const std::string& info1, const std::string& info2,
            const std::vector<CBgMakroTabelleModell::SZeile>& zeilen)
{
    if (m.Info(1) != info1 || m.Info(2) != info2 || m.Zeilen().size() != zeilen.size())
        return false;
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        if (m.Zeilen()[i].n != zeilen[i].n || m.Zeilen()[i].strWert != zeilen[i].strWert ||
            m.Zeilen()[i].strText != zeilen[i].strText)
            return false;
    return true;
}

// UTF-8 as the pane takes a file it wrote, whose lines are all kept: valid, and marked or not
// plain ASCII.
bool LiestSichAlsUtf8(std::string_view bytes)
{
    const bool bBom = bytes.starts_with(kBom);
    if (bBom)
        bytes.remove_prefix(kBom.size());
    return plattform::IstGueltigesUtf8(bytes) &&
           (bBom || std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
}

// vorher and nachher differ in exactly one line, which became erwartet (its end kept).
void NurEineZeileAnders(const std::string& vorher, const std::string& nachher, const std::string& erwartet)
{
    Pruefe(vorher.starts_with(kBom) == nachher.starts_with(kBom));
    const auto a = Zeilen(vorher), b = Zeilen(nachher);
    Pruefe(a.size() == b.size());
    std::size_t nAnders = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        ++nAnders;
        Pruefe(OhneEnde(b[i]) == erwartet);
        Pruefe(a[i].substr(OhneEnde(a[i]).size()) == b[i].substr(OhneEnde(b[i]).size()));
    }
    Pruefe(nAnders == 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const auto verzeichnis = fuzz::FrischesVerzeichnis("makro_tabelle");
    const std::string eingabe(fuzz::Bytes(daten, groesse));
    const auto datei = verzeichnis / "T000001.50";
    fuzz::SchreibeDatei(datei, eingabe);
    const auto Datei = [&] { return plattform::LeseDateiBytes(datei).value_or(std::string()); };

    CBgDatenDokument dok;
    CMakroEintrag aufruf;
    aufruf.m_AufrufDaten.m_strMakroVerzeichnis = verzeichnis;
    aufruf.m_AufrufDaten.m_strMakroDateiId = "M000001";
    aufruf.m_AufrufDaten.m_strTabellenIndex = "50";
    dok.pAufruf = &aufruf;
    CStill ui;
    const plattform::CFesteWanduhr uhr({17, 12, 2026, 9, 30, 0});
    CBgMakroTabelleModell m(dok, ui, uhr);

    // Unchanged.
    m.LeseTabelle();
    const std::string info1 = m.Info(1), info2 = m.Info(2);
    const auto zeilen = m.Zeilen();
    Pruefe(m.SchreibeTabelle() == 0);
    const std::string erste = Datei();
    // A byte order mark is the file's own, or stands before a line that begins with its bytes.
    if (erste.starts_with(kBom))
        Pruefe(eingabe.starts_with(kBom) || std::string_view(erste).substr(kBom.size()).starts_with(kBom));
    else
        Pruefe(!eingabe.starts_with(kBom));
    std::vector<std::string_view> alt;
    for (const auto z : Zeilen(eingabe))
        alt.push_back(OhneEnde(z));
    for (const auto z : Zeilen(erste)) {
        const std::string_view t = OhneEnde(z);
        Pruefe(t.empty() || t == plattform::Formatiere("Anzahl Eintraege:%zu", zeilen.size()) ||
               std::find(alt.begin(), alt.end(), t) != alt.end());
    }
    m.LeseTabelle();
    Pruefe(Gleich(m, info1, info2, zeilen));
    Pruefe(m.SchreibeTabelle() == 0);
    Pruefe(Datei() == erste);

    // The file's encoding, as the pane tells it by what it refuses.
    m.Editieren();
    Pruefe(m.EditModus());
    bool bUtf8 = m.SetzeInfo(1, "x" + std::string(kDurchmesser));
    Pruefe(bUtf8 == LiestSichAlsUtf8(erste));
    if (bUtf8) {
        Pruefe(m.SetzeInfo(1, info1));
    } else {
        Pruefe(ui.nLetzte == IDS_ZEICHEN_NICHT_SPEICHERBAR && m.Info(1) == info1);
        if (!zeilen.empty())
            Pruefe(!m.SetzeZelle(0, 2, std::string(kDurchmesser)) && m.Zeilen()[0].strText == zeilen[0].strText);
    }
    const auto Kodiert = [&](const std::string& text) {
        const std::string b = bUtf8 ? text : plattform::AusUtf8(text);
        // Only characters the file holds are typed here: none may come back as another.
        Pruefe(std::count(b.begin(), b.end(), '?') == std::count(text.begin(), text.end(), '?'));
        return b;
    };
    // Read back as typed, unless the edit left code-page bytes that now form UTF-8: the file
    // cannot tell the two apart then (its bytes are checked all the same).
    const auto GelesenWieGeschrieben = [&](const std::string& i1, const std::string& i2,
                                           const std::vector<CBgMakroTabelleModell::SZeile>& z) {
        const std::string bytes = Datei();
        const bool bAscii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (bUtf8 == LiestSichAlsUtf8(bytes) || bAscii)
            Pruefe(Gleich(m, i1, i2, z));
        bUtf8 = LiestSichAlsUtf8(bytes);
    };

    // One cell, then one info line, edited with the table's own characters.
    std::string vorher = erste;
    if (!zeilen.empty()) {
        auto neu = zeilen;
        neu[0].strText = neu.back().strText + "x";
        Pruefe(m.SetzeZelle(0, 2, neu[0].strText));
        Pruefe(m.DatenUebernehmen(true));
        double d = 0.0;
        Pruefe(LeseFliesskomma(neu[0].strWert, d));
        const std::string erwartet =
            "N1 :" + plattform::Formatiere("%5ld", CBgMakroTabelleModell::Zehntel(d)) + ":" + Kodiert(neu[0].strText);
        NurEineZeileAnders(vorher, Datei(), erwartet);
        GelesenWieGeschrieben(info1, info2, neu);
        vorher = Datei();
        m.Editieren();
    }
    // Led and ended by a letter, so that it cannot read as a count line nor lose an end.
    const std::string info = "x" + m.Info(2) + m.Info(1) + "x";
    const std::string vorherInfo2 = m.Info(2);
    const auto vorherZeilen = m.Zeilen();
    Pruefe(m.SetzeInfo(1, info));
    Pruefe(m.DatenUebernehmen(true));
    NurEineZeileAnders(vorher, Datei(), Kodiert(info));
    GelesenWieGeschrieben(info, vorherInfo2, vorherZeilen);
    return 0;
}
