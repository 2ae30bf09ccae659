#pragma once
// Bar-code labels of a job: the eight label variables, their values from a job line, and the
// printer the labels go to (the job screen's print dialog and pages; tests record).

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace plattform {
class CStringtabelle;
}
class CEtikettenLayout;

// The label variables, by index in this order.
enum : int {
    ETIKETT_AUFTRAGSNR,
    ETIKETT_POSITIONSNR,
    ETIKETT_PROFIL,
    ETIKETT_LAENGE,
    ETIKETT_SCHNITTWINKEL,
    ETIKETT_BGSNR,
    ETIKETT_BARCODE,
    ETIKETT_INFODATEN,
};
// Their names: "AuftragsNr", "PositionsNr", "Profil", "Laenge", "Schnittwinkel", "BGS-Nr",
// "BarCode", "Infodaten".
const std::array<const char*, 8>& EtikettVariablen();

using SEtikettWerte = std::array<std::string, 8>;

// The sample values that a layout is shown with.
SEtikettWerte EtikettMusterwerte();

// The values of one job line (UTF-8) and its target count; 0, or the job-file error number:
// 2 (length, 'L' and length digit, 'P', a cut character) or 28 (pass number not four digits).
short EtikettWerte(std::string_view strZeile, const plattform::CStringtabelle& texte, SEtikettWerte& werte,
                   int& nAnzahl);

// Error code of a missing layout file, and the kit's text for it.
enum : int { ETIKETT_LAYOUT_FEHLT = -22, ETIKETT_LAYOUT_UNGUELTIG = -23 };

// Where labels are printed. Calls come in this order: Beginne, Optionen, then BoxText and
// Drucke per label, Ende whenever Beginne succeeded.
class IEtikettenDrucker {
public:
    virtual ~IEtikettenDrucker() = default;
    // Printing starts with the layout; 0, or a negative error code.
    virtual int Beginne(const CEtikettenLayout& layout) = 0;
    // The print options; false when the operator cancelled them.
    virtual bool Optionen() = 0;
    // The print box's text and percentage.
    virtual void BoxText(const std::string& strText, int nProzent) = 0;
    // One label with these values; negative on a failure (printer gone, print box cancelled).
    virtual int Drucke(const SEtikettWerte& werte) = 0;
    virtual void Ende() = 0;
    // A message box of the printing itself (English, as the program writes them).
    virtual void Meldung(const std::string& strText) = 0;
};

struct CEtikettenDruck {
    IEtikettenDrucker* pDrucker = nullptr;
    const plattform::CStringtabelle* pTexte = nullptr;
    std::filesystem::path listLabelVerzeichnis; // the layout "Etikett" is there
};

// The layout of the label directory; on failure the code (ETIKETT_LAYOUT_FEHLT,
// ETIKETT_LAYOUT_UNGUELTIG) and the message text.
int LeseEtikettenLayout(const std::filesystem::path& verzeichnis, CEtikettenLayout& layout, std::string& strMeldung);
