/*
 * Gives the job tests a real CStatusDatei whose surroundings are test objects. Head list and
 * status file point at each other: the status file reads heads through IBgKopfZugriff, and
 * AktualisiereKopf passes a changed head back through m_pStatus, which the fixture's constructor
 * sets. Lege fills the list without that notice, so a test calls SchreibeDatei or LeseDatei when
 * the status file has to follow. Further status files built from Umgebung() share the directories,
 * error sink and head list of the first.
 */
#pragma once
// A status file over a temporary status and order directory, a fixed clock and a head list
// that, like the program's, tells the status file of every head it adds or replaces.

#include "kern/datenmodell/BgKopfdaten.h"
#include "kern/jobs/BgKopfZugriff.h"
#include "kern/jobs/StatusDatei.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Codepage.h"
#include "plattform/Stringtabelle.h"
#include "plattform/Wanduhr.h"
#include "testhilfe/FehlerSammler.h"
#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <filesystem>
#include <string>
#include <vector>

// m_a must stay sorted by name, because AktualisiereKopf searches it with lower_bound. Lege sorts;
// code that changes m_a directly has to keep the order.
class CKopfListeFake final : public IBgKopfZugriff {
public:
    std::size_t Anzahl() const override { return m_a.size(); }
    const CBgKopfdaten& Kopf(std::size_t i) const override { return m_a.at(i); }
    void AktualisiereKopf(const CBgKopfdaten& kopf) override
    {
        auto it = std::lower_bound(m_a.begin(), m_a.end(), kopf.m_strBgName,
                                   [](const CBgKopfdaten& k, const std::string& n) { return k.m_strBgName < n; });
        if (it != m_a.end() && it->m_strBgName == kopf.m_strBgName)
            *it = kopf;
        else
            m_a.insert(it, kopf);
        if (m_pStatus)
            m_pStatus->AktualisiereBg(kopf);
    }
    void Lege(std::vector<CBgKopfdaten> a)
    {
        m_a = std::move(a);
        std::sort(m_a.begin(), m_a.end(),
                  [](const CBgKopfdaten& x, const CBgKopfdaten& y) { return x.m_strBgName < y.m_strBgName; });
    }

    std::vector<CBgKopfdaten> m_a;
    IStatusDatei* m_pStatus = nullptr;
};

inline CBgKopfdaten BgKopf(const std::string& name, const std::string& ist, const std::string& soll,
                           const std::string& auftrag = "", const std::string& position = "",
                           const std::string& info = "")
{
    CBgKopfdaten k;
    k.m_strBgName = name;
    k.m_strIstAnzahl = ist;
    k.m_strSollAnzahl = soll;
    k.m_strAuftragsnummer = auftrag;
    k.m_strPositionsnummer = position;
    k.m_strInfoDaten = info;
    return k;
}

class StatusDateiFixture : public ::testing::Test {
protected:
    StatusDateiFixture()
    {
        std::filesystem::create_directories(m_strStatus);
        std::filesystem::create_directories(m_strAuftrag);
        m_koepfe.m_pStatus = &m_status;
    }

    // Passes the directories by address, so a test that assigns m_strStatus later redirects the
    // existing m_status as well.
    CStatusDateiUmgebung Umgebung()
    {
        return {&m_strStatus, &m_strAuftrag, &m_senke, &m_uhr, &m_koepfe, &m_texte};
    }

    // A pass file as the writer of pass files lays it out: keywords padded to 30 characters.
    std::string PassDatei(const std::string& name, const std::string& soll, const std::string& ist)
    {
        // The padding is computed from the code page length. Profillänge has 12 bytes in UTF-8 but
        // 11 in the file and gets 19 blanks; counting UTF-8 bytes would put its colon one column
        // too far left.
        auto z = [](const std::string& w, const std::string& v) {
            return w + std::string(30 - plattform::AusUtf8(w).size(), ' ') + ":" + v + "\r\n";
        };
        return plattform::AusUtf8(z("Bg-Datei-Version", "6.0") + z("Bearbeitungsgang", name) + "\r\n" +
                                  z("Auftragsnummer", "A-4711") + z("Info-Daten", "Maß") +
                                  z("Profillänge", "1200.0") + z("Soll-Anzahl", soll) +
                                  z("Ist-Anzahl", ist) + z("Festanschlag", "0"));
    }
    std::filesystem::path LegePassDatei(const std::string& name, const std::string& bytes)
    {
        return m_tmp.Lege("auftrag/" + name, bytes);
    }
    static std::string Bytes(const std::filesystem::path& p)
    {
        return plattform::LeseDateiBytes(p).value_or("<fehlt>");
    }
    std::filesystem::path Marker() const { return std::filesystem::path(m_strStatus) / kAktuelleJobDatei; }

    kervtest::CTempVerzeichnis m_tmp{"kerv_status"};
    std::string m_strStatus = (m_tmp / "status").string();
    std::string m_strAuftrag = (m_tmp / "auftrag").string();
    CFehlerSammler m_senke;
    plattform::CFesteWanduhr m_uhr{{5, 3, 2027, 7, 8, 9}};
    CKopfListeFake m_koepfe;
    plattform::CStringtabelle m_texte = *plattform::CStringtabelle::AusText(
        "33270\tIst-Anzahl\n33271\tSoll-Anzahl\n33272\tSoll-Anzahl-Datei\n33273\tIst-Anzahl-Datei\n"
        "33436\tJobdatei kann nicht geöffnet werden oder ist nicht vorhanden!\n");
    // Declared last, because members are built in declaration order and Umgebung() hands over the
    // addresses of those above.
    CStatusDatei m_status{Umgebung()};
};
