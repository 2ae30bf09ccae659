/*
 * Turns one fixed-column job line into the eight label texts and loads the label layout from its
 * directory. The line is cut by character position, each part gets its caption from the string
 * table, and the result lands in an array indexed by the ETIKETT_ constants. Loading reads the
 * file's bytes and leaves the parsing to CEtikettenLayout::AusText, adding the error code and
 * message text.
 */
#include "kern/jobs/Etiketten.h"

#include "kern/jobs/EtikettenLayout.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Codepage.h"
#include "plattform/Format.h"
#include "plattform/Stringtabelle.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <system_error>

namespace {

// The last field, 20 characters from column 49, ends exactly at this length.
constexpr std::size_t kZeilenLaenge = 69;

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

// Cut angle in degrees for a cut character; -1 marks any other character, which the caller
// rejects.
int Winkel(char c)
{
    switch (c) {
    case '/': return 135;
    case '\\': return 45;
    case '|': return 90;
    default: return -1;
    }
}

} // namespace

const std::array<const char*, 8>& EtikettVariablen()
{
    static const std::array<const char*, 8> namen = {"AuftragsNr", "PositionsNr", "Profil",  "Laenge",
                                                     "Schnittwinkel", "BGS-Nr", "BarCode", "Infodaten"};
    return namen;
}

SEtikettWerte EtikettMusterwerte()
{
    return {"Auf: AAAAAA", "Pos: AAAA", "Pr : 123456", "Lng: 12345.6 mm", "Anfang 123:123  Ende 123:123",
            "BGS12345", "012345", "inf: AAAAAAAAAAAAAAAAAAAA"};
}

// The texts are filled in between the checks, so after a nonzero return werte and nAnzahl may be
// partly overwritten; use them only on 0.
short EtikettWerte(std::string_view strZeile, const plattform::CStringtabelle& texte, SEtikettWerte& werte,
                   int& nAnzahl)
{
    // Columns count characters of the file's code page.
    const std::string z = plattform::AusUtf8(strZeile);
    // Cuts in the code page, where one byte is one column, and converts back afterwards; in UTF-8
    // an umlaut would shift every later column.
    auto spalten = [&z](std::size_t von, std::size_t n) { return plattform::ZuUtf8(z.substr(von, n)); };
    // Must come before any indexing, since all fixed positions below rely on the full length.
    if (z.size() != kZeilenLaenge)
        return 2;
    // The bar code names the pass file by these four characters, as the conversion does.
    if (!std::all_of(z.begin() + 12, z.begin() + 16, IstZiffer))
        return 28;
    const int nBg = plattform::LeseInt(z.substr(12, 4));
    nAnzahl = std::max(0, plattform::LeseInt(z.substr(35, 3)));
    werte[ETIKETT_AUFTRAGSNR] = texte.Text(33013) + spalten(1, 6);
    werte[ETIKETT_POSITIONSNR] = texte.Text(33014) + spalten(7, 5);
    werte[ETIKETT_INFODATEN] = texte.Text(33017) + spalten(49, 20);
    if (z[38] != 'L' || !IstZiffer(z[39]))
        return 2;
    // The five characters count tenths of a millimetre: "12345" becomes "1234.5 mm".
    werte[ETIKETT_LAENGE] =
        texte.Text(33016) +
        plattform::Formatiere("%6.1f mm", static_cast<double>(plattform::LeseLong(z.substr(39, 5))) / 10.0);
    if (z[16] != 'P')
        return 2;
    werte[ETIKETT_PROFIL] = texte.Text(33015) + spalten(17, 6);
    // Two characters for the start and two for the end: "/|\|" gives 135:90 and 45:90.
    std::array<int, 4> w{};
    for (std::size_t i = 0; i < 4; ++i)
        if ((w[i] = Winkel(z[26 + i])) < 0)
            return 2;
    werte[ETIKETT_SCHNITTWINKEL] = texte.Text(32902) + plattform::Formatiere(" %3d:%3d  ", w[0], w[1]) +
                                   texte.Text(32903) + plattform::Formatiere(" %3d:%3d", w[2], w[3]);
    werte[ETIKETT_BGSNR] = "BGS0" + z.substr(12, 4);
    // Padded to six digits from the number: columns "0123" give "000123" here and "BGS00123"
    // above.
    werte[ETIKETT_BARCODE] = plattform::Formatiere("%06d", nBg);
    return 0;
}

int LeseEtikettenLayout(const std::filesystem::path& verzeichnis, CEtikettenLayout& layout, std::string& strMeldung)
{
    const std::filesystem::path pfad = verzeichnis / CEtikettenLayout::DATEINAME;
    std::error_code ec;
    // With the error code, a path that can't be queried counts as missing instead of throwing.
    const std::optional<std::string> text =
        std::filesystem::is_regular_file(pfad, ec) ? plattform::LeseDateiBytes(pfad) : std::nullopt;
    if (!text) {
        strMeldung = plattform::Formatiere("\nFehler %i\n", ETIKETT_LAYOUT_FEHLT) + "Layout file not found";
        return ETIKETT_LAYOUT_FEHLT;
    }
    std::string grund;
    std::optional<CEtikettenLayout> l = CEtikettenLayout::AusText(*text, &grund);
    if (!l) {
        strMeldung = plattform::Formatiere("\nFehler %i\n", ETIKETT_LAYOUT_UNGUELTIG) + "Layout file " +
                     pfad.string() + " invalid: " + grund;
        return ETIKETT_LAYOUT_UNGUELTIG;
    }
    // Assigned only after a successful parse, so the caller's layout is unchanged on failure.
    layout = std::move(*l);
    return 0;
}
