// The profile management screen driven by keys only, in the real program on a copy of the demo
// installation: F8 from the start screen, F9 of the pass overview; a width edited and saved
// with F7, Tab and F8; a new profile by F6 and the name dialog; the list rebuilt when the file
// management announces new profiles. Screenshots at 800 x 600 into the build directory.
#include <QWidget>

#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"
#include "fendra/DateiNameDialog.h"
#include "kern/bildschirme/BgDemoProgramm.h"

#include "kern/anwendung/ProgrammKontext.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgCreateFrame.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/verwaltung/DateiVerwaltungFrame.h"
#include "oberflaeche/bildschirme/verwaltung/ProfilVerwaltungFrame.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Dateisuche.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using M = CProfilVerwaltungModell;

namespace {

class ProfilBildschirm : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_p.Gestartet());
        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, m_u, {"CProfilVerwaltungDoc", "CDateiVerwaltungDoc", "CBgCreateDoc"}));
        auto& b = m_pFrame->Bildschirme();
        m_pProfil = qobject_cast<CProfilVerwaltungFrame*>(b.SucheFenster("CProfilVerwaltungFrame"));
        ASSERT_NE(m_pProfil, nullptr);
    }
    void TearDown() override { m_pFrame.reset(); }

    void Bild(const char* name)
    {
        QApplication::processEvents();
        const QString dir = QStringLiteral(KERV_BILDER);
        QDir().mkpath(dir);
        EXPECT_TRUE(m_pFrame->grab().save(dir + QStringLiteral("/profil_%1.png").arg(QLatin1String(name)))) << name;
    }
    QStringList Eintraege() const
    {
        QStringList l;
        const QComboBox& c = m_pProfil->View().Liste();
        for (int i = 0; i < c.count(); ++i)
            l << c.itemText(i);
        return l;
    }
    fs::path ProfilVerzeichnis() const { return m_p.Verzeichnisse().g_strProfilVerzeichnis; }
    bool Gemeldet(int nText) const
    {
        const std::string t = m_u.Text(nText);
        for (const auto& [text, symbol] : m_u.m_meldungen.m_aMeldungen)
            if (text == t)
                return true;
        return false;
    }

    CBgDemoProgramm m_p;
    CUmgebungUeber m_u{m_p.m_programm};
    std::unique_ptr<CMainFrame> m_pFrame;
    CProfilVerwaltungFrame* m_pProfil = nullptr;
};

} // namespace

TEST_F(ProfilBildschirm, EditsAndCreatesProfilesByKeysOnly)
{
    // F8 from the start screen, F9 of the pass overview.
    m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
    QApplication::processEvents();
    ASSERT_NE(qobject_cast<CStartFrame*>(m_pFrame->AktiverBildschirm()), nullptr);
    Taste(Qt::Key_F8);
    QApplication::processEvents();
    ASSERT_NE(qobject_cast<CBgCreateFrame*>(m_pFrame->AktiverBildschirm()), nullptr);
    Taste(Qt::Key_F9);
    QApplication::processEvents();
    ASSERT_EQ(m_pFrame->AktiverBildschirm(), m_pProfil);
    EXPECT_EQ(m_pProfil->windowTitle(), QStringLiteral("Profilverwaltung"));

    // The demo's profiles, the first one shown with its drawing.
    const auto namen = plattform::SucheDateien(ProfilVerzeichnis(), "??????.??");
    ASSERT_FALSE(namen.empty());
    EXPECT_EQ(Eintraege().size(), static_cast<qsizetype>(namen.size()));
    const std::string erster = m_pProfil->Modell().ProfilName();
    EXPECT_EQ(Eintraege().front().left(9).toStdString(), erster);
    EXPECT_TRUE(m_pProfil->SkizzenModell().HatZeichnung());
    Bild("anzeige");

    // F9 outside edit mode does nothing; F7 enters it.
    Taste(Qt::Key_F9);
    EXPECT_FALSE(m_pProfil->Modell().Editieren());
    Taste(Qt::Key_F7);
    QApplication::processEvents();
    ASSERT_TRUE(m_pProfil->Modell().Editieren());
    EXPECT_TRUE(Gemeldet(32918));

    // From the list by Tab to "Kollisionshüllkurve, Breite max.", a new width, Tab.
    m_pProfil->View().FokusAuf(M::IDC_LISTE);
    for (int i = 0; i < 6; ++i)
        Taste(Qt::Key_Tab);
    ASSERT_EQ(Ziel()->objectName(), QStringLiteral("1228"));
    Taste(Qt::Key_A, Qt::ControlModifier);
    Tippe(QStringLiteral("55.5"));
    Taste(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(m_pProfil->Modell().Geaendert());
    Bild("editieren");

    // F8 asks 32915; Yes writes the file as the profile writer writes the record.
    QString strFrage;
    Ablauf([] { Taste(Qt::Key_F8); }, {{IstModal<QMessageBox>(), [&] {
                                           strFrage = static_cast<QMessageBox*>(Modal())->text();
                                           Taste(Qt::Key_Y, Qt::AltModifier);
                                       }}});
    QApplication::processEvents();
    EXPECT_TRUE(strFrage.startsWith(QStringLiteral("Sollen die Änderungen in"))) << strFrage.toStdString();
    EXPECT_FALSE(m_pProfil->Modell().Editieren());
    CProfilDaten erwartet;
    for (const CProfilDaten& p : *m_p.m_programm.Kontext().g_aProfilDaten->Liste())
        if (p.m_strDateiname == erster)
            erwartet = p;
    ASSERT_EQ(erwartet.m_dKollMax[CProfilDaten::Y], 55.5);
    const fs::path vergleich = m_p.m_kopie.m_Temp / "vergleich";
    fs::create_directories(vergleich);
    erwartet.m_strZielVerzeichnis = vergleich.string();
    erwartet.m_bZielVerzeichnis = 1;
    ASSERT_EQ(erwartet.SchreibeDatei(), 0);
    EXPECT_EQ(plattform::LeseDateiBytes(ProfilVerzeichnis() / erster),
              plattform::LeseDateiBytes(vergleich / erster));

    // F6: a name in the library's name dialog, Enter: a new profile in list and directory.
    Ablauf([] { Taste(Qt::Key_F6); }, {{IstModal<CDateiNameDialog>(), [] {
                                           Tippe(QStringLiteral("123456.00"));
                                           Taste(Qt::Key_Return);
                                       }}});
    QApplication::processEvents();
    EXPECT_TRUE(fs::exists(ProfilVerzeichnis() / "123456.00"));
    EXPECT_TRUE(Eintraege().contains(QStringLiteral("123456.00   ")));
    EXPECT_EQ(m_pProfil->Modell().ProfilName(), "123456.00");
    EXPECT_TRUE(m_pProfil->Modell().Editieren());
    Bild("neu");
    Taste(Qt::Key_F7);
    QApplication::processEvents();
    EXPECT_FALSE(m_pProfil->Modell().Editieren());

    // The drawing of the first profile, zoomed in by the toolbar's command.
    m_pProfil->View().Liste().setFocus();
    Taste(Qt::Key_Home);
    QApplication::processEvents();
    EXPECT_EQ(m_pProfil->Modell().ProfilName(), erster);
    EXPECT_FALSE(m_pProfil->Modell().Editieren());
    m_pProfil->OnBefehl(ID_VERGROESSERN);
    EXPECT_EQ(m_pProfil->SkizzenModell().ZoomZustand(), CProfilSkizzeModell::GEZOOMT);
    Bild("gezoomt");

    // The second clamping position lies turned on its fixture drawing, filled light blue.
    m_pProfil->View().Liste().setFocus();
    for (int i = 0; i < 3; ++i)
        Taste(Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(m_pProfil->Modell().ProfilName(), "100400.02");
    EXPECT_EQ(m_pProfil->Modell().Werte().strAnlage, "1");
    EXPECT_EQ(m_pProfil->Modell().Werte().strAnlagenEndung, ".00");
    EXPECT_EQ(m_pProfil->Modell().Werte().strFarbe, "hellblau");
    const QImage skizze = m_pProfil->View().Skizze().Bild();
    EXPECT_TRUE(skizze.pixelColor(skizze.width() / 2, skizze.height() / 2).isValid());
    Bild("anlage");

    // The file management's rebuild reaches the screen: the list follows the program's profiles.
    fs::remove(ProfilVerzeichnis() / "123456.00");
    auto* dv = qobject_cast<CDateiVerwaltungFrame*>(m_pFrame->Bildschirme().SucheFenster("CDateiVerwaltungFrame"));
    ASSERT_NE(dv, nullptr);
    m_p.m_programm.Kontext().g_aProfilDaten->Leere();
    for (const auto& n : plattform::SucheDateien(ProfilVerzeichnis(), "??????.??"))
        m_p.m_programm.Kontext().g_aProfilDaten->LeseProfil(n);
    dv->MeldeDateienGeaendert(CDateiVerwaltungModell::kRahmenProfile, PROFIL_HINWEIS_LISTE_NEU);
    EXPECT_FALSE(Eintraege().contains(QStringLiteral("123456.00   ")));
    EXPECT_EQ(Eintraege().size(), static_cast<qsizetype>(namen.size()));
    EXPECT_EQ(m_pProfil->View().Liste().currentText().left(9), QStringLiteral("100400.02"));
}
