// libFuzzer target of the value-table pane's reader and writer: any bytes as an own table,
// read, saved without an edit, read again and saved again. The table read back must be the
// one shown and the second save must give the bytes of the first; a cell and an info line
// edited with the file's own characters must save and read back as typed.
#include "kern/bildschirme/BgMakroTabelleModell.h"
#include "plattform/AtomareDatei.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class CStill final : public IBgScheibenFragen {
public:
    void Meldung(int, const std::vector<std::string>&) override {}
    EBgAntwort Frage(int, const std::string&, EBgKnoepfe) override { return EBgAntwort::Ja; }
    void ZeigeFehler(const CFehlerDaten&) override {}
    void AktualisiereAnsichten(bool) override {}
};

bool Gleich(const CBgMakroTabelleModell& a, const std::string& info1, const std::string& info2,
            const std::vector<CBgMakroTabelleModell::SZeile>& zeilen)
{
    if (a.Info(1) != info1 || a.Info(2) != info2 || a.Zeilen().size() != zeilen.size())
        return false;
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        if (a.Zeilen()[i].n != zeilen[i].n || a.Zeilen()[i].strWert != zeilen[i].strWert ||
            a.Zeilen()[i].strText != zeilen[i].strText)
            return false;
    return true;
}

void Pruefe(bool b)
{
    if (!b)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    static const std::filesystem::path verzeichnis = [] {
        auto v = std::filesystem::temp_directory_path() / ("kerv_tabelle_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(v);
        return v;
    }();
    const std::filesystem::path datei = verzeichnis / "T000001.50";
    Pruefe(plattform::SchreibeDateiAtomar(datei, std::string(reinterpret_cast<const char*>(daten), groesse)));

    CBgDatenDokument dok;
    CMakroEintrag aufruf;
    aufruf.m_AufrufDaten.m_strMakroVerzeichnis = verzeichnis;
    aufruf.m_AufrufDaten.m_strMakroDateiId = "M000001";
    aufruf.m_AufrufDaten.m_strTabellenIndex = "50";
    dok.pAufruf = &aufruf;
    CStill ui;
    const plattform::CFesteWanduhr uhr({17, 12, 2026, 9, 30, 0});
    CBgMakroTabelleModell m(dok, ui, uhr);

    m.LeseTabelle();
    const std::string info1 = m.Info(1), info2 = m.Info(2);
    const auto zeilen = m.Zeilen();
    Pruefe(m.SchreibeTabelle() == 0);
    const std::string erste = plattform::LeseDateiBytes(datei).value_or("");
    m.LeseTabelle();
    Pruefe(Gleich(m, info1, info2, zeilen));
    Pruefe(m.SchreibeTabelle() == 0);
    Pruefe(plattform::LeseDateiBytes(datei).value_or("") == erste);

    // Edits made of the table's own characters.
    m.Editieren();
    auto neu = zeilen;
    if (!neu.empty()) {
        neu[0].strText = neu.back().strText + "x";
        Pruefe(m.SetzeZelle(0, 2, neu[0].strText));
    }
    // Led by a letter, so that it cannot read as a count line.
    const std::string info = "x" + info2 + info1;
    Pruefe(m.SetzeInfo(1, info));
    Pruefe(m.SchreibeTabelle() == 0);
    m.LeseTabelle();
    Pruefe(Gleich(m, info, info2, neu));
    return 0;
}
