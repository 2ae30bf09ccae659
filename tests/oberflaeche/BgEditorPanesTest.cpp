// The pass editor's input panes driven by keys only, in the real program on a copy of the demo
// installation: a parameter value of a call opened with Enter (mode 4) saved with F8; a new own
// value table by "&neu", edited in its cells and saved with "s&ichern"; the head data (mode 5)
// with the question on F8; a pass with an invalid head in mode 5 with its profile sketch. Screenshots at 800 x 600 into the build directory.
#include <QWidget>

#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"
#include "kern/bildschirme/BgDemoProgramm.h"

#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgCreateFrame.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDatenFrame.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDatenPanes.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "plattform/AtomareDatei.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& p) { return plattform::LeseDateiBytes(p).value_or(""); }

class BgEditorPanes : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_p.Gestartet());
        // The overview is open behind the start screen, as the program opens it.
        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, m_u, {"CBgCreateDoc"}));
    }
    void TearDown() override { m_pFrame.reset(); }

    void Bild(const char* name)
    {
        QApplication::processEvents();
        const QString dir = QStringLiteral(KERV_BILDER);
        QDir().mkpath(dir);
        EXPECT_TRUE(m_pFrame->grab().save(dir + QStringLiteral("/bg_panes_%1.png").arg(QLatin1String(name)))) << name;
    }
    // F8 from the start screen, the pass chosen with the keys, F2 opens it.
    CBgDatenFrame* Oeffne(const std::string& name)
    {
        Taste(Qt::Key_F8);
        QApplication::processEvents();
        auto* u = qobject_cast<CBgCreateFrame*>(m_pFrame->AktiverBildschirm());
        if (u == nullptr)
            return nullptr;
        Taste(Qt::Key_Home);
        for (int i = 0; i < u->Liste().model()->rowCount(); ++i) {
            if (u->Liste().currentIndex().siblingAtColumn(0).data().toString().toStdString() == name)
                break;
            Taste(Qt::Key_Down);
        }
        EXPECT_EQ(u->Liste().currentIndex().siblingAtColumn(0).data().toString().toStdString(), name);
        Taste(Qt::Key_F2);
        QApplication::processEvents();
        return qobject_cast<CBgDatenFrame*>(m_pFrame->Bildschirme().SucheFenster("CBgDatenFrame"));
    }
    void Warte()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    CBgDemoProgramm m_p;
    CUmgebungUeber m_u{m_p.m_programm};
    std::unique_ptr<CMainFrame> m_pFrame;
};

TEST_F(BgEditorPanes, AValueAndANewTableOfACall)
{
    CBgDatenFrame* e = Oeffne("BG000001.01");
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->Modell().Modus(), EBgModus::MakroListe);
    auto& dok = e->Modell().Dokument();
    Bild("modus1");

    // Enter on the first call (M000001, table 01) opens it for editing: the first value has
    // the focus.
    Taste(Qt::Key_Home);
    Taste(Qt::Key_Return);
    Warte();
    ASSERT_EQ(e->Modell().Modus(), EBgModus::Tabelle);
    ASSERT_EQ(dok.pAufruf->m_AufrufDaten.m_strMakroDateiId, "M000001");
    ASSERT_EQ(Ziel()->objectName(), QStringLiteral("1132"));
    Bild("modus4");
    Tippe(QStringLiteral("120.5"));
    Taste(Qt::Key_Tab);
    Warte();
    EXPECT_DOUBLE_EQ(dok.pAufruf->m_aT[0].m_dWert, 120.5);
    EXPECT_EQ(e->Modell().Modus(), EBgModus::Tabelle);
    const fs::path bg = m_p.Auftrag() / "BG000001.01";
    const std::string vorher = Bytes(bg);
    Taste(Qt::Key_F8);
    Warte();
    const std::string nachher = Bytes(bg);
    ASSERT_NE(vorher.find("U0=100.000"), std::string::npos);
    EXPECT_NE(nachher.find("U0=120.500"), std::string::npos);
    EXPECT_EQ(nachher.find("U0=100.000"), std::string::npos);

    // "&neu" with index 51: the call uses the new table, whose second value is edited.
    auto* tabelle = qobject_cast<CBgMakroTabelleScheibe*>(e->Scheibe(0));
    ASSERT_NE(tabelle, nullptr);
    Ablauf([] { Taste(Qt::Key_N, Qt::AltModifier); }, {{IstModal<QDialog>(), [] {
                                                             Tippe(QStringLiteral("51"));
                                                             Taste(Qt::Key_Return);
                                                         }}});
    Warte();
    const fs::path neu = m_p.Verzeichnisse().g_strMakroVerzeichnis / fs::path("T000001.51");
    ASSERT_TRUE(fs::exists(neu));
    EXPECT_EQ(dok.pAufruf->m_AufrufDaten.m_strTabellenIndex, "51");
    Ziel();
    Warte();
    ASSERT_EQ(Ziel()->objectName(), QStringLiteral("1247"));
    Taste(Qt::Key_Down);
    // The first key opens the cell's editor, the rest go into it.
    Tippe(QStringLiteral("3"));
    Tippe(QStringLiteral("0"));
    Taste(Qt::Key_Return);
    Warte();
    Bild("modus4_tabelle");
    Ablauf([] { Taste(Qt::Key_I, Qt::AltModifier); }, {{IstModal<QMessageBox>(), [] { Taste(Qt::Key_Return); }}});
    Warte();
    EXPECT_NE(Bytes(neu).find("N2 :  300:Tiefe"), std::string::npos) << Bytes(neu);
    EXPECT_DOUBLE_EQ(dok.pAufruf->m_aO[2].m_dWert, 30.0);
    EXPECT_EQ(dok.pAufruf->m_nStatus, 0);
    EXPECT_FALSE(tabelle->Modell().EditModus());
}

TEST_F(BgEditorPanes, TheHeadDataAskBeforeTheyAreSaved)
{
    CBgDatenFrame* e = Oeffne("BG000001.01");
    ASSERT_NE(e, nullptr);
    Taste(Qt::Key_F2);
    Warte();
    ASSERT_EQ(e->Modell().Modus(), EBgModus::Kopfdaten);
    ASSERT_EQ(Ziel()->objectName(), QStringLiteral("1014"));
    for (int i = 0; i < 4; ++i)
        Taste(Qt::Key_Tab);
    ASSERT_EQ(Ziel()->objectName(), QStringLiteral("1017"));
    Tippe(QStringLiteral("12"));
    Bild("modus5");
    QString frage;
    Ablauf([] { Taste(Qt::Key_F8); }, {{IstModal<QMessageBox>(), [&] {
                                            frage = static_cast<QMessageBox*>(Modal())->text();
                                            Taste(Qt::Key_Return);
                                        }}});
    Warte();
    EXPECT_EQ(frage, QStringLiteral("Änderung der Kopfdaten übernehmen ?"));
    const std::string datei = Bytes(m_p.Auftrag() / "BG000001.01");
    EXPECT_NE(datei.find("Soll-Anzahl                   :012"), std::string::npos);
}

TEST_F(BgEditorPanes, APassWithAnInvalidHeadShowsItsHeadDataAndSketch)
{
    // A profile length below 100 mm makes the head invalid.
    const fs::path pfad = m_p.Auftrag() / "BG000002.01";
    std::string datei = Bytes(pfad);
    const std::size_t p = datei.find(":1200.0\r\n");
    ASSERT_NE(p, std::string::npos);
    datei.replace(p, 7, ":50.0");
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(pfad, datei));
    CBgDatenFrame* e = Oeffne("BG000002.01");
    ASSERT_NE(e, nullptr);
    Warte();
    if (e->Modell().Modus() != EBgModus::Kopfdaten)
        Taste(Qt::Key_F2);
    Warte();
    ASSERT_EQ(e->Modell().Modus(), EBgModus::Kopfdaten);
    auto* profil = qobject_cast<CBgProfilScheibe*>(e->Scheibe(1));
    ASSERT_NE(profil, nullptr);
    auto* laenge = e->Scheibe(0)->findChild<QLineEdit*>(QStringLiteral("1014"));
    ASSERT_NE(laenge, nullptr);
    EXPECT_EQ(laenge->text(), QStringLiteral("50.0"));
    // The sketch: the bars in black, and the section (here the outline of the collision
    // envelope) drawn into the area between them.
    const QImage& s = profil->Skizze();
    EXPECT_EQ(s.pixelColor(10, 80), QColor(Qt::black));
    EXPECT_EQ(s.pixelColor(128, 2), QColor(Qt::white));
    int nStriche = 0;
    for (int y = 10; y < 140; ++y)
        for (int x = 20; x < 120; ++x)
            nStriche += s.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(nStriche, 100);
    Bild("modus5_ungueltig");
}

} // namespace
