// libFuzzer target of the tool table archive: any bytes as a tool table file, opened by name
// and as the document finds it at start-up, with the machine's place counts taken from the
// input's length; what was loaded is saved again.
#include "fuzz/FuzzHilfe.h"

#include "kern/werkzeuge/WzVerwaltungDoc.h"

namespace {

// Says yes to an empty table and keeps nothing.
class CMelder final : public IWzVerwaltungMelder {
public:
    bool FrageLeerDateiAnlegen() override { return true; }
    void BeendeProgramm() override {}
    void MeldeLadefehler(const std::filesystem::path&, const std::string&) override {}
    void MeldeSpeicherfehler(const std::filesystem::path&, const std::string&) override {}
    void MeldePlaetzeBehalten(const std::vector<int>&) override {}
    void MeldeKopierenNichtErlaubt() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    // Both file forms: with class records (number 10) and the old one without (number 0),
    // which the document upgrades.
    for (const char* name : {"WzVerwaltung_10", "WzVerwaltung_0"}) {
        const auto dir = fuzz::FrischesVerzeichnis("wzverwaltung");
        std::error_code ec;
        std::filesystem::create_directories(dir / "konfig", ec);
        std::filesystem::create_directories(dir / "sicherung", ec);
        fuzz::SchreibeDatei(dir / "konfig" / name, fuzz::Bytes(daten, groesse));

        CWzVerwaltungEinstellungen einstellungen;
        einstellungen.konfigurationVerzeichnis = dir / "konfig";
        einstellungen.sicherungVerzeichnis = dir / "sicherung";
        einstellungen.nWzPlaetze = static_cast<int>(groesse % 51);
        einstellungen.nMagazinPlaetze = static_cast<int>(groesse % 21);
        CMelder melder;
        CWzDatenArray* pWzDatenArray = nullptr;
        {
            CWzVerwaltungDoc doc(einstellungen, melder, &pWzDatenArray);
            doc.OnOpenDocument(dir / "konfig" / name);
        }
        {
            CWzVerwaltungDoc doc(einstellungen, melder, &pWzDatenArray);
            if (doc.OnNewDocument())
                doc.OnSaveDocument(doc.GetPathName());
        }
    }
    return 0;
}
