// The machine screens driven by keys only, with the real registration, over a PLC data object
// whose cycle the test runs on a scripted input half: the manual screen from the service
// screen and from the tool screen's menu, the reference-point run by F9 from the start screen,
// commissioning behind the configuration's password, the coupling area with the demo's
// signal names; screenshots at 800 x 600.
#include <QWidget>

#include "DemoKonfiguration.h"
#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"

#include "kern/anwendung/Programm.h"
#include "kern/konfiguration/KonfigurationsPasswort.h"
#include "kern/plc/PlcTestUmgebung.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/maschine/IBFrame.h"
#include "oberflaeche/bildschirme/maschine/KoppelFrame.h"
#include "oberflaeche/bildschirme/maschine/ManuellFrame.h"
#include "oberflaeche/bildschirme/verwaltung/PasswortDialog.h"
#include "oberflaeche/bildschirme/maschine/ReferenzFahrtFrame.h"
#include "oberflaeche/bildschirme/verwaltung/ServiceFrame.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/steuerelemente/ColorButton.h"

#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A key of the operator, and what it posted carried out.
void Drucke(int nTaste, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    Taste(nTaste, mod);
    QApplication::processEvents();
    // A screen that closed itself is gone, as back in the program's event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class CMaschinenUmgebung : public CPlcKontextUmgebung {
public:
    IPasswortPruefer* Passwort() override { return m_pPasswort.get(); }

    std::unique_ptr<CKonfigurationsPasswort> m_pPasswort;
};

class MaschinenBildschirme : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("kerv_maschine_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        m_konf = m_dir / "_konfiguration";
        KopiereDemoKonfiguration(m_konf);
        const fs::path demo = fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/_konfiguration";
        for (const char* n : {"Eb.txt", "Ab.txt", "Gewindevorgaben.xml"})
            fs::copy_file(demo / n, m_konf / n);
        fs::copy(demo / "Werkzeuge_dxf", m_konf / "Werkzeuge_dxf");
        fs::create_directories(m_dir / "sich");
        auto& v = m_u.m_kontext.m_Verzeichnisse;
        v.g_strInstallationsVerzeichnis = m_dir.string();
        v.g_strKonfigurationVerzeichnis = m_konf.string();
        v.g_strKonfigurationSicherungVerzeichnis = (m_dir / "sich").string();
        v.g_strWerkzeugDxfVerzeichnis = (m_konf / "Werkzeuge_dxf").string();
        m_u.m_pPasswort = std::make_unique<CKonfigurationsPasswort>(m_konf);

        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, m_u, {"CKonfigurationDoc", "CWzVerwaltungDoc", "CServiceDoc"}));
        auto& b = m_pFrame->Bildschirme();
        // Opened by their keys, not at start.
        for (const char* r : {"CManuellFrame", "CReferenzFahrtFrame", "CIBFrame", "CKoppelFrame"})
            EXPECT_EQ(b.SucheFenster(r), nullptr) << r;
    }
    void TearDown() override
    {
        m_pFrame.reset();
        fs::remove_all(m_dir);
    }

    CPlcDaten& Plc() { return *m_u.m_kontext.g_PlcDaten; }
    // One PLC cycle over the scripted inputs; output byte n as the link would send it.
    void Zyklus()
    {
        Plc().Abbild().UebernimmPlcDaten(0, m_ein);
        Plc().Zyklus();
    }
    std::uint8_t Gesendet(std::size_t n) { return Plc().Abbild().Ausgaenge()[n - CPlcAbbild::kAusgangAnfang]; }
    void Setze(SPlcBit b) { m_ein[b.nByte] = static_cast<std::uint8_t>(m_ein[b.nByte] | (1u << b.nBit)); }
    template <class T> T* Aktiv()
    {
        QApplication::processEvents();
        return qobject_cast<T*>(m_pFrame->AktiverBildschirm());
    }
    void Bild(const char* name)
    {
        QApplication::processEvents();
        const QString dir = QStringLiteral(KERV_BILDER);
        QDir().mkpath(dir);
        EXPECT_TRUE(m_pFrame->grab().save(dir + QStringLiteral("/maschine_%1.png").arg(QLatin1String(name)))) << name;
    }
    void ZumStart()
    {
        m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
        QApplication::processEvents();
    }

    fs::path m_dir, m_konf;
    CMaschinenUmgebung m_u;
    std::unique_ptr<CMainFrame> m_pFrame;
    CPlcTestUmgebung::Eingaenge m_ein{};
};

} // namespace

TEST_F(MaschinenBildschirme, ManualFromTheServiceScreenAxisSpindleAndBack)
{
    ZumStart();
    Drucke(Qt::Key_F4); // service
    ASSERT_NE(Aktiv<CServiceFrame>(), nullptr);
    Drucke(Qt::Key_F4); // manual
    auto* m = Aktiv<CManuellFrame>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Betriebsart Manuell"));
    EXPECT_TRUE(Plc().m_bManuellViewOffen);
    Drucke(Qt::Key_F3); // X axis
    Zyklus();
    EXPECT_EQ(Gesendet(263) & 0x07, 1);
    Drucke(Qt::Key_F2); // the spindle keys
    EXPECT_EQ(m_pFrame->Funktionstasten().GibBefehl(1), ID_SPINDEL_WAAGERECHT);
    Drucke(Qt::Key_F2); // horizontal
    m->Aktualisiere();
    Zyklus();
    EXPECT_EQ(Gesendet(267), 0x20);

    // The machine answers: Y active, feed, spindle horizontal, C clamped, tool 3.
    m_ein[plc::kEinAchsAuswahl] = 2;
    Setze(plc::kEinVorschub);
    Setze(plc::kEinSpindelWaagerecht);
    Setze(plc::kEinCGeklemmt);
    m_ein[plc::kEinWerkzeugInSpindel] = 3;
    Zyklus();
    m->Aktualisiere();
    EXPECT_EQ(m->View().m_strSpindelstatus->text(), QStringLiteral("waagerecht"));
    EXPECT_EQ(m->View().m_astBild[CManuellModell::ACHSE_Y]->property("bild").toInt(), maschine::BILD_Y + 1);
    EXPECT_TRUE(m->View().m_strWerkzeug->text().startsWith(QStringLiteral("Werkzeug: 3  ")));
    Bild("manuell");

    Drucke(Qt::Key_F11); // back to the main keys
    EXPECT_EQ(m_pFrame->Funktionstasten().GibBefehl(1), ID_SPINDEL_TASTEN);
    EXPECT_EQ(Aktiv<CManuellFrame>(), m);
    Drucke(Qt::Key_F11); // back to the service screen; this one closes
    EXPECT_NE(Aktiv<CServiceFrame>(), nullptr);
    EXPECT_FALSE(Plc().m_bManuellViewOffen);
    EXPECT_EQ(m_pFrame->Bildschirme().SucheFenster("CManuellFrame"), nullptr);
}

TEST_F(MaschinenBildschirme, ManualFromTheToolScreensMenu)
{
    ZumStart();
    Drucke(Qt::Key_F7);
    ASSERT_NE(m_pFrame->Bildschirme().SucheFenster("CWzVerwaltungFrame"), nullptr);
    Drucke(Qt::Key_M, Qt::AltModifier); // "&Manuell"
    ASSERT_NE(Aktiv<CManuellFrame>(), nullptr);
    Drucke(Qt::Key_F8); // probe forward
    Zyklus();
    EXPECT_TRUE(Gesendet(268) & 0x01);
    // Its "&Werkzeugverwaltung" goes back and leaves it open; the probe goes back.
    Drucke(Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(Aktiv<CManuellFrame>(), nullptr);
    EXPECT_NE(m_pFrame->Bildschirme().SucheFenster("CManuellFrame"), nullptr);
    Zyklus();
    EXPECT_FALSE(Gesendet(268) & 0x01);
}

TEST_F(MaschinenBildschirme, ReferenceRunByF9WithRedButtons)
{
    ZumStart();
    Drucke(Qt::Key_F9);
    auto* r = Aktiv<CReferenzFahrtFrame>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Referenzpunktfahrt"));
    r->Aktualisiere();
    for (CColorButton* b : r->View().m_abtn)
        EXPECT_EQ(b->GetColor(), QColor(255, 10, 10)) << b->objectName().toStdString();
    Drucke(Qt::Key_F4); // Z, the only axis taken before any reference point
    EXPECT_TRUE(r->Modell().Gewaehlt(CReferenzFahrtModell::Z));
    EXPECT_EQ(r->View().m_stHinweis->text(), QStringLiteral("Z-Achse vorgewählt!"));
    r->Aktualisiere();
    EXPECT_EQ(Plc().m_abReferenzAnforderung[3], 1);
    Zyklus();
    EXPECT_TRUE(Gesendet(265) & 0x04);
    Drucke(Qt::Key_F2); // X: refused silently
    EXPECT_FALSE(r->Modell().Gewaehlt(CReferenzFahrtModell::X));
    // Y by Tab and Space on its button, once Z has its reference point.
    Setze(plc::kEinReferenzErreicht[CReferenzFahrtModell::Z]);
    Zyklus();
    r->Aktualisiere();
    EXPECT_EQ(r->View().m_abtn[CReferenzFahrtModell::Z]->GetColor(), QColor(32, 205, 32));
    r->View().m_abtn[CReferenzFahrtModell::X]->setFocus();
    Drucke(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), r->View().m_abtn[CReferenzFahrtModell::Y]);
    Drucke(Qt::Key_Space);
    EXPECT_TRUE(r->Modell().Gewaehlt(CReferenzFahrtModell::Y));
    r->Aktualisiere();
    Bild("referenzfahrt");
}

TEST_F(MaschinenBildschirme, CommissioningBehindThePassword)
{
    ZumStart();
    Drucke(Qt::Key_F5); // configuration
    ASSERT_NE(m_pFrame->Bildschirme().SucheFenster("CKonfigurationFrame"), nullptr);
    Ablauf([] { Taste(Qt::Key_F3); }, {{IstModal<CPasswortDialog>(), [] {
                                            Tippe(QStringLiteral("quorlandi"));
                                            Taste(Qt::Key_Return);
                                        }}});
    auto* ib = Aktiv<CIBFrame>();
    ASSERT_NE(ib, nullptr);
    EXPECT_EQ(ib->windowTitle(), QStringLiteral("Inbetriebnahme"));
    EXPECT_TRUE(Plc().m_bIbViewOffen);
    ib->Aktualisiere();
    Drucke(Qt::Key_F3); // release the NC panel
    EXPECT_EQ(m_pFrame->Funktionstasten().Belegung().GibTextId(2), 33338);
    Zyklus();
    EXPECT_TRUE(Gesendet(262) & 0x01);
    Drucke(Qt::Key_F2); // the axis keys
    Drucke(Qt::Key_F6); // tool changer
    Zyklus();
    EXPECT_EQ(Gesendet(263) & 0x07, 5);
    const std::int32_t x = -123456;
    for (int i = 0; i < 4; ++i)
        m_ein[plc::kEinAchsPositionen + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(x) >> (24 - 8 * i));
    m_ein[plc::kEinAchsAuswahl] = 5;
    Setze(plc::kEinEilgang);
    Zyklus();
    ib->Aktualisiere();
    EXPECT_EQ(ib->View().m_astPosition[0]->text(), QStringLiteral("-1234.56"));
    Bild("inbetriebnahme");
    Drucke(Qt::Key_F11); // axis keys: back to the main keys
    EXPECT_EQ(ib->Modell().TastenModus(), 0);
    EXPECT_EQ(m_pFrame->Funktionstasten().GibBefehl(2), ID_NC_BEDIENFELD);
    Drucke(Qt::Key_F11); // to the configuration; the release is withdrawn
    EXPECT_EQ(m_pFrame->Bildschirme().SucheFenster("CIBFrame"), nullptr);
    EXPECT_EQ(Plc().m_bNcBedienfeldFrei, 0);
    EXPECT_FALSE(Plc().m_bIbViewOffen);
}

TEST_F(MaschinenBildschirme, CouplingAreaWithTheDemoSignalNames)
{
    ZumStart();
    Drucke(Qt::Key_F4); // service
    Drucke(Qt::Key_F3); // coupling area
    auto* k = Aktiv<CKoppelFrame>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->windowTitle(), QStringLiteral("PC - NC Koppelbereich"));
    EXPECT_TRUE(m_u.m_meldungen.m_aMeldungen.empty());
    QTreeWidget* ein = k->View().m_aListen[0];
    QTreeWidget* aus = k->View().m_aListen[1];
    ASSERT_EQ(ein->topLevelItemCount(), 120);
    ASSERT_EQ(aus->topLevelItemCount(), 160);
    EXPECT_EQ(ein->topLevelItem(44)->text(1), QStringLiteral("PLC bereit  "));
    Setze(plc::kEinPlcBereit);
    Zyklus();
    EXPECT_TRUE(k->Timer().isActive());
    k->Aktualisiere();
    EXPECT_EQ(ein->topLevelItem(44)->text(2), QStringLiteral("1"));
    EXPECT_EQ(ein->topLevelItem(43)->text(2), QStringLiteral("0"));
    EXPECT_EQ(aus->topLevelItem(2)->text(2), QStringLiteral("1")); // the program has started
    Bild("koppelbereich");
}
