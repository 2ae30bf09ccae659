// libFuzzer target of the configuration archives: the input's first byte chooses the archive
// ("Konfiguration", "MaschineData" or "ProgrammEinstellungen") and its number, the rest is
// that file; the missing archives are created with defaults, as after a Yes at start-up.
// Loaded through the configuration document as at start-up, saved, and loaded by name.
#include "fuzz/FuzzHilfe.h"

#include "kern/konfiguration/KonfigurationDoc.h"

namespace {

class CRueckfragen final : public IKonfigurationRueckfragen {
public:
    bool FrageJaNein(int) override { return true; }
    void ZeigeHinweis(int) override {}
    void BeendeAnwendung() override {}
    void GibStartSperreFrei() override {}
    void ZeigeArchivFehler(const std::filesystem::path&, bool, const std::string&) override {}
    void ZeigeUnzulaessigeAnzahl(const std::string&, unsigned, unsigned) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    if (groesse == 0)
        return 0;
    const auto dir = fuzz::FrischesVerzeichnis("konfiguration");
    std::error_code ec;
    std::filesystem::create_directories(dir / "konfig", ec);
    std::filesystem::create_directories(dir / "sicherung", ec);
    static constexpr std::string_view NAMEN[] = {CKonfigurationDoc::strKonfiguration,
                                                 CKonfigurationDoc::strMaschineData,
                                                 CKonfigurationDoc::strProgrammEinstellungen};
    const std::string name =
        std::string(NAMEN[daten[0] % 3]) + "_" + std::to_string(daten[0] / 3 % 6);
    const auto pfad = dir / "konfig" / name;
    fuzz::SchreibeDatei(pfad, fuzz::Bytes(daten + 1, groesse - 1));

    CRueckfragen rueckfragen;
    {
        CKonfigurationZeiger zeiger;
        CKonfigurationDoc doc(dir / "konfig", dir / "sicherung", zeiger, rueckfragen);
        if (doc.OnNewDocument())
            doc.OnSaveDocument(doc.GetPathName());
    }
    {
        CKonfigurationZeiger zeiger;
        CKonfigurationDoc doc(dir / "konfig", dir / "sicherung", zeiger, rueckfragen);
        doc.OnOpenDocument(pfad);
    }
    return 0;
}
