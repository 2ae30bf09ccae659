// libFuzzer target of the macro evaluation and the graphic-element interpreter: any bytes as a
// macro file (evaluated with its base-element calls over fixed definition files) and as a
// graphic-element file (evaluated for an entry on every side). How to build and run the fuzz
// targets: cmake/KervOptionen.cmake; the dictionary: -dict=tests/kern/datenmodell/fuzz/makro.dict.
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/WzTabellenSuche.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct SMaschine final : IMaschinenversatz {
    double GibSpannbockOffsetY() const override { return 0.0; }
    double GibVarianteOffsetY(int) const override { return 0.0; }
    int GibAnzahlVarianten() const override { return 2; }
    // The table built below has 13 entries, so its highest index is 12, while a loop up to this
    // count also asks for places 13 and 14. That makes the search answer for places it has no
    // entry for.
    int GibAnzahlWerkzeugplaetze() const override { return 14; } // beyond the table
    int GibAnzahlMagazinplaetze() const override { return 12; }
    double GibZMaxPosition() const override { return 800.0; }
    double GibSpannbockZNullposition() const override { return 850.0; }
};
struct SReichweite final : IWerkzeugReichweite {
    // The result follows n: even values return 0, odd ones a non-zero result, so callers are
    // driven through both outcomes. The reach is written in either case, so *pd is never left
    // unset.
    int PruefeWerkzeugReichweite(const CBasisEintrag&, double* pd, double, int n) override
    {
        *pd = 40.0;
        return n % 2;
    }
};
struct SVerfahrbereich final : IVerfahrbereichRechner {
    // Skips the run of assignment lines and leaves the first other line in zeile for the caller to
    // go on with. The entry's line counter rises for that line too: two assignments followed by
    // "WZ-Typ:Bohrer" add 3. At the end of the file zeile is emptied, so the last assignment is
    // not handed back as if it were still to be handled.
    int LeseVerfahrbereich(CBasisEintrag& e, CBasisFileLeser& leser, int, std::string& zeile) override
    {
        while (leser.LeseZeile(zeile) >= 0) {
            ++e.m_nZeilenzaehler;
            if (!CBasisFile::IstAnweisung(zeile, "Parameter Zuweisung"))
                return 0;
        }
        zeile.clear();
        return 0;
    }
};
struct SRichtung final : IRichtungspruefung {
    int PruefeRichtungsvektor(CBasisEintrag&) override { return 1; }
};
struct STestausgabe final : ITestausgabe {
    void ZeigeTestausgabe(const std::string&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    static const std::filesystem::path verzeichnis = [] {
        auto v = std::filesystem::temp_directory_path() /
                 ("kerv_makro_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(v);
        std::ofstream(v / "T000001.01", std::ios::binary) << "Kopf\r\nAnzahl Eintraege:1\r\nN1:50\r\n";
        return v;
    }();
    const std::string bytes(reinterpret_cast<const char*>(daten), groesse);
    // The temporary stream closes the file at the end of the statement, before the evaluation
    // below reads it.
    std::ofstream(verzeichnis / "M000001", std::ios::binary | std::ios::trunc) << bytes;

    // Filled once and then shared by all runs. Index 0 keeps its default values. The type runs
    // through 1 to 7: place 6 gets 7, place 7 gets 1 and place 12 gets 6, so all seven types
    // occur.
    static CWzDatenArray tabelle = [] {
        CWzDatenArray t;
        t.SetSize(13);
        for (int p = 1; p <= 12; ++p) {
            t[p].m_nStatus = WZ_STATUS_BELEGT;
            t[p].m_nTyp = static_cast<std::uint16_t>(1 + p % 7);
            t[p].m_dRadius1 = p;
            t[p].m_dLaenge1 = 100.0 + p;
        }
        return t;
    }();
    // The search is given the address of this pointer, not of the table, so the pointer has to be
    // static like the search itself.
    static CWzDatenArray* pTabelle = &tabelle;
    static const plattform::CStringtabelle texte;
    static CWzTabellenSuche suche(&pTabelle, texte);
    static SMaschine maschine;
    static SReichweite reichweite;
    static SVerfahrbereich verfahrbereich;
    static SRichtung richtung;
    static STestausgabe testausgabe;

    // Built anew for each input, because G000010 holds that input's bytes; a list kept between
    // runs would go on serving the old ones.
    CBasisDateiListe dateien;
    dateien.HaengeAn(std::make_unique<CBasisFile>(
        "B000010", std::vector<std::string>{"Anzahl Basiselement Parameter:?", "Werkzeugparameter",
                                            "WZ-Typ:Bohrer"}));
    dateien.HaengeAn(std::make_unique<CBasisFile>("G000010", CBasisFile::DekodiereZeilen(bytes)));
    CBasisUmgebung umgebung;
    umgebung.pBasisDateien = &dateien;
    umgebung.pMaschinenversatz = &maschine;
    umgebung.pWerkzeugSuche = &suche;
    umgebung.pWerkzeugReichweite = &reichweite;
    umgebung.pVerfahrbereich = &verfahrbereich;
    umgebung.pRichtungspruefung = &richtung;
    umgebung.pTestausgabe = &testausgabe;

    CBgDaten bg;
    bg.m_pUmgebung = &umgebung;
    bg.m_aU = {CParameterEintrag(), CParameterEintrag()};
    auto p = std::make_unique<CMakroEintrag>();
    // The reference stays valid when the unique_ptr moves into the array, since only the pointer
    // moves. It must not be used after LoescheMakroAufruf(0) below.
    CMakroEintrag& aufruf = *p;
    aufruf.m_pBesitzer = &bg;
    aufruf.m_AufrufDaten.m_strMakroVerzeichnis = verzeichnis;
    aufruf.m_AufrufDaten.m_strMakroDateiId = "M000001";
    aufruf.m_AufrufDaten.m_strTabellenIndex = "01";
    // The input's length picks the variant, so the same bytes always repeat the same run. Length
    // 13 gives side 2, mirror bits 5 and, further down, 9 as the second argument of Auswerten,
    // which ranges from 8 to 11.
    aufruf.m_AufrufDaten.m_nSeite = 1 + static_cast<int>(groesse % 6);
    aufruf.m_AufrufDaten.m_nSpiegelBits = static_cast<int>(groesse % 8);
    bg.m_aMakroEintraege.push_back(std::move(p));
    aufruf.Auswerten(bg.m_ParameterTabelle, 8 + static_cast<int>(groesse % 4));
    aufruf.ErmittleStatus();
    aufruf.GibErstenFehler();
    aufruf.Schliesse();
    // Taken before the call is deleted from bg, so copying meets an evaluated call and the
    // deletion then has to leave the copy intact. The copy also serves as owner of the entries in
    // the loop below.
    CBgDaten kopie(bg);
    bg.LoescheMakroAufruf(0);

    for (int nSeite = 1; nSeite <= 6; ++nSeite) {
        CBasisEintrag e(&umgebung);
        e.m_pBgDaten = &kopie;
        *e.m_pstrBasisDatei = "B000010";
        e.m_nSeite = static_cast<short>(nSeite);
        // Sides 1 to 6 get rotations 1, 2, 3, 0, 1, 2, and the odd sides are mirrored.
        e.m_nDrehung = static_cast<short>(nSeite % 4);
        e.m_bGespiegelt = static_cast<unsigned char>(nSeite % 2);
        e.m_nStatus = 0;
        // Sides 1 to 5 are evaluated with 11 and side 6 with 12, so both values are covered for
        // every input.
        e.WerteGraphikelementAus(kopie.m_ParameterTabelle, nSeite == 6 ? 12 : 11);
    }
    return 0;
}
