#pragma once
// What an NC writer test starts from: machine data, ten clamping places, the clamp lists, a
// tool table, a fresh NC directory and an error sink that records what would be shown.
//
//   CNcFixture f;                        // places 0..9 at X = 1000 * index, all free
//   f.Element(0, 0, 3);                  // place 0 set up with a pass of 600 mm; one element
//                                        // in machining group 1 with the drill on place 3
//   CNcProgramm nc(f.m_Umgebung);
//   nc.ErzeugeHauptprogramm(1, 0);       // writes <dir>/MPF0001
//   f.Programm(1)                        // its lines, CR LF checked and removed
//   f.m_Fehler.m_aFehler                 // every error shown, in order

#include "testhilfe/TempVerzeichnis.h"
#include "testhilfe/FehlerSammler.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/fehler/FehlerSenke.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/nc/NcProgramm.h"
#include "kern/nc/NcUmgebung.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "plattform/TextDatei.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// A fresh temporary directory, removed afterwards.
class CNcVerzeichnis : public kervtest::CTempVerzeichnis {
public:
    CNcVerzeichnis() : kervtest::CTempVerzeichnis("kerv_nc") {}

    // The names in the directory, sorted.
    std::vector<std::string> Dateien() const
    {
        std::vector<std::string> a;
        for (const auto& e : std::filesystem::directory_iterator(Pfad()))
            a.push_back(e.path().filename().string());
        std::sort(a.begin(), a.end());
        return a;
    }
};

class CNcFixture {
public:
    CNcFixture()
    {
        m_Maschinendaten.m_nAnzahlAufspannplaetze = 10;
        m_Maschinendaten.m_nAnzahlSpannboecke = 8;
        m_Maschinendaten.m_dZSicherheitsebene = 400.0;
        m_Maschinendaten.m_dAufspannversatzX = 12.5;
        m_Maschinendaten.m_dXMin = 0.0;
        m_Maschinendaten.m_dFreifahrenXMin = 100.0;
        m_Maschinendaten.m_dFreifahrenXMax = 9000.0;
        m_Maschinendaten.m_dKabinenAbstandX = 200.0;
        m_Maschinendaten.m_dKabinenoffsetRechtsX = 300.0;
        m_Maschinendaten.m_dKabinenoffsetLinksX = 150.0;
        m_Plaetze.m_aAufspannplaetze.resize(10);
        for (std::size_t i = 0; i < 10; ++i)
            m_Plaetze.m_aAufspannplaetze[i].m_dPosition = 1000.0 * static_cast<double>(i);
        for (auto& liste : m_Spannboecke.m_aSpannbockListen)
            liste.resize(8);
        m_SpannbockDaten.resize(8);
        // Heights: clamps up to 150 with hold-downs 30 higher (H0 = 180), the hold-down
        // standing 15 on a profile; 50 safety and 20 interference-free offset; the support
        // at Z 100, the profiles' Y zero at 500.
        m_Maschinendaten.m_dSpannbockMaxZ = 150.0;
        m_Maschinendaten.m_dNiederhalterMaxZOffset = 30.0;
        m_Maschinendaten.m_dNiederhalterMaxZUeberstand = 15.0;
        m_Maschinendaten.m_dOffsetSicherheitsebene = 50.0;
        m_Maschinendaten.m_dOffsetStoerfreieEbene = 20.0;
        m_SpannbockDaten[0].m_dYNull = 500.0;
        m_SpannbockDaten[0].m_dZNull = 100.0;
        m_Wz.SetSize(14);
        for (int r = 0; r < 14; ++r)
            m_Wz[r].m_nPlatz = static_cast<std::uint16_t>(r);
        for (int r = 1; r < 14; ++r)
            m_Wz[r].m_nTyp = WZ_TYP_BOHRER;

        m_Umgebung.pMaschinendaten = &m_Maschinendaten;
        m_Umgebung.pSpannbockDaten = &m_SpannbockDaten;
        m_Umgebung.pAufspannplaetze = &m_Plaetze;
        m_Umgebung.pSpannbockVerwaltung = &m_Spannboecke;
        m_Umgebung.pWzDaten = &m_Wz;
        m_Umgebung.ncPfad = m_Verzeichnis.Pfad();
        m_Umgebung.pFehlerSenke = &m_Fehler;
    }

    // The pass set up on place p (made, with the set-up bit, on first use).
    CBgDaten& Bg(int p)
    {
        CAufspannplatz& platz = Platz(p);
        if (!platz.m_apBgDaten[0]) {
            platz.m_apBgDaten[0] = std::make_unique<CBgDaten>();
            platz.m_apBgDaten[0]->m_dLaenge = 600.0;
            platz.m_apBgDaten[0]->m_nAufspannplatz = static_cast<short>(p);
            // A profile 80 wide and 60 high: top at Z 160, faces at Y 420 and 500.
            platz.m_apBgDaten[0]->m_adKollisionMin = {0.0, 0.0, 0.0};
            platz.m_apBgDaten[0]->m_adKollisionMax = {600.0, 80.0, 60.0};
            platz.m_nStatus |= PLATZ_GERUESTET;
        }
        return *platz.m_apBgDaten[0];
    }

    CAufspannplatz& Platz(int p) { return m_Plaetze.m_aAufspannplaetze.at(static_cast<std::size_t>(p)); }

    // A new element of the pass on place p in machining group g (0..2), machined with the
    // tool on place nWz, whose type it requires.
    CBasisEintrag& Element(int p, int g, int nWz, short nSeite = 1, double dStartX = 0.0)
    {
        CBgDaten& bg = Bg(p);
        auto e = std::make_unique<CBasisEintrag>();
        e->m_pBgDaten = &bg;
        e->m_nAufspannplatz = static_cast<short>(p);
        e->m_nSeite = nSeite;
        e->m_bSpiegelachsenCode = 1; // coordinates from the profile start
        e->m_dStartX = e->m_dEndeX = dStartX;
        e->m_dStartY = e->m_dEndeY = 460.0;
        e->m_dStartZ = e->m_dEndeZ = 160.0;
        // The pass's P array as the element sees it: the collision box from P7 on, its lowest
        // Z (P9) with the Z zero position added as the evaluation does.
        e->m_aPParameter.resize(CBgDaten::ANZAHL_P);
        const double adBox[6] = {0.0, -80.0, 100.0, 600.0, 80.0, 60.0};
        for (std::size_t i = 0; i < 6; ++i)
            e->m_aPParameter[7 + i].m_dWert = adBox[i];
        e->m_WzAnforderung.m_nWzPlatz = nWz;
        e->m_WzAnforderung.m_nWzTyp = nWz > 0 && nWz < m_Wz.GetSize() ? m_Wz[nWz].m_nTyp : 0;
        CBasisEintrag& ref = *e;
        bg.m_aBasisEintraege.push_back(std::move(e));
        Platz(p).m_aElementGruppe[static_cast<std::size_t>(g)].push_back(&ref);
        return ref;
    }

    // An R parameter block that marks an element in the program text.
    static void Markiere(CBasisEintrag& e, short nR, double dWert)
    {
        CParameterEintrag par;
        par.m_nQuellIndex = nR;
        par.m_dWert = dWert;
        par.m_nArt = 2;
        e.m_aNcParameter.push_back(par);
    }

    std::filesystem::path Pfad(int nProgramm) const
    {
        return m_Verzeichnis.Pfad() / ("MPF000" + std::to_string(nProgramm));
    }

    // The lines of the written program, or none when there is no file. Every program read
    // here passes the program checker.
    std::vector<std::string> Programm(int nProgramm) const
    {
        const auto bytes = plattform::LeseDateiBytes(Pfad(nProgramm));
        if (!bytes)
            return {};
        PruefeProgramm(*bytes);
        return Zeilen(*bytes);
    }

    // What every program must keep, whatever it machines: printable ASCII lines ending in
    // CR LF; block numbers N2, N4, ...; coolant on and off in pairs; the clamp functions
    // M40..M55 only around a clamp move (M48+i, R944, R945, L8, M40+i); every tool that is
    // changed in or whose offset is chosen has its offsets written in the head.
    static void PruefeProgramm(const std::string& text)
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            const bool bZeilenende = (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ||
                                     (c == '\n' && i > 0 && text[i - 1] == '\r');
            if (!bZeilenende && (c < 0x20 || c > 0x7E)) {
                ADD_FAILURE() << "byte " << int(c) << " at " << i;
                return;
            }
        }
        const std::vector<std::string> a = OhneNummern(Zeilen(text));
        bool bKuehlung = false;
        std::vector<std::string> aKorrekturen;
        for (std::size_t k = 0; k < a.size(); ++k) {
            const std::string& z = a[k];
            if (z == "M08") {
                EXPECT_FALSE(bKuehlung) << "M08 twice, block " << k;
                bKuehlung = true;
            } else if (z == "M09") {
                EXPECT_TRUE(bKuehlung) << "M09 without M08, block " << k;
                bKuehlung = false;
            }
            if (z.rfind("@420 K0 K", 0) == 0 && z.find(" K0 R950") != std::string::npos)
                aKorrekturen.push_back(z.substr(9, z.find(' ', 9) - 9));
            std::string strWz;
            if (z.rfind("R111=", 0) == 0)
                strWz = z.substr(5);
            else if (z.size() > 1 && z[0] == 'D' && z != "D0")
                strWz = z.substr(1);
            if (!strWz.empty()) {
                EXPECT_NE(std::find(aKorrekturen.begin(), aKorrekturen.end(), strWz),
                          aKorrekturen.end())
                    << "tool " << strWz << " without offsets, block " << k;
            }
            if (z.size() == 3 && z[0] == 'M' && z >= "M40" && z <= "M55") {
                const int m = std::stoi(z.substr(1));
                const bool bLoesen = m >= 48;
                const int i = bLoesen ? m - 48 : m - 40;
                const std::size_t nLoesen = bLoesen ? k : k - 4;
                const bool bRahmen =
                    nLoesen + 4 < a.size() && k >= (bLoesen ? 0u : 4u) &&
                    a[nLoesen] == "M" + std::to_string(48 + i) &&
                    a[nLoesen + 1].rfind("R944=", 0) == 0 && a[nLoesen + 2].rfind("R945=", 0) == 0 &&
                    a[nLoesen + 3] == "L8" && a[nLoesen + 4] == "M" + std::to_string(40 + i);
                EXPECT_TRUE(bRahmen) << z << " outside a clamp move, block " << k;
            }
        }
        EXPECT_FALSE(bKuehlung) << "M08 without M09 at the end";
    }

    // The lines without their block numbers, which must run 2, 4, 6, ...
    static std::vector<std::string> OhneNummern(const std::vector<std::string>& aZeilen)
    {
        std::vector<std::string> a;
        int n = 0;
        for (const std::string& z : aZeilen) {
            n += 2;
            const std::string nummer = "N" + std::to_string(n);
            EXPECT_EQ(z.substr(0, nummer.size()), nummer) << z;
            a.push_back(z.size() > nummer.size() ? z.substr(nummer.size() + 1) : "");
        }
        return a;
    }

    // Lines of a program text, without their CR LF (which every line must have).
    static std::vector<std::string> Zeilen(const std::string& text)
    {
        std::vector<std::string> a;
        std::size_t nStart = 0;
        while (nStart < text.size()) {
            const std::size_t nEnde = text.find("\r\n", nStart);
            if (nEnde == std::string::npos) {
                ADD_FAILURE() << "line without CR LF: " << text.substr(nStart);
                break;
            }
            a.push_back(text.substr(nStart, nEnde - nStart));
            nStart = nEnde + 2;
        }
        return a;
    }

    // The recorded errors as location/number pairs.
    std::vector<std::pair<int, int>> Fehler() const
    {
        std::vector<std::pair<int, int>> a;
        for (const auto& d : m_Fehler.m_aFehler)
            a.emplace_back(d.m_nFehlerort, d.m_nFehlerNr);
        return a;
    }

    CNcVerzeichnis m_Verzeichnis;
    CZedivorevDaten m_Maschinendaten;
    std::vector<CSpannbockDaten> m_SpannbockDaten;
    CAufspannplatzVerwaltung m_Plaetze;
    CSpannbockVerwaltung m_Spannboecke;
    CWzDatenArray m_Wz;
    CFehlerSammler m_Fehler;
    CNcUmgebung m_Umgebung;
};
