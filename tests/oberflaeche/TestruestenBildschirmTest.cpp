// The trial set-up and series set-up screens by keys in the program on a copy of the demo
// installation (quiet ports, the screens' real registration, offscreen): F3 from the start
// screen, Ctrl+R, marking and the trial run to "Fertig" in its dialog, F11 back, F5 to the
// series screen, F4's request, F7 back to production and the coordination bringing the series
// screen to the front when it ends the series; screenshots at 800 x 600.
#include <QWidget>

#include "LaufFrist.h"
#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/ProduktionsAnschluss.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/anwendung/StillePorts.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/koordination/Koordination.h"
#include "kern/plc/PlcBelegung.h"
#include "kern/plc/PlcDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "oberflaeche/bildschirme/produktion/BearbeitungFrame.h"
#include "oberflaeche/bildschirme/produktion/BearbeitungSerienRuestenFrame.h"
#include "oberflaeche/bildschirme/produktion/BgTestruestenFrame.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "plattform/AtomareDatei.h"
#include "plattform/TextDatei.h"
#include "testhilfe/DemoKopie.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using T = CBgTestruestenModell;
using S = CBearbeitungSerienRuestenModell;

namespace {

// A pass file of the demo copied under a new name with head lines replaced.
void KopiereBg(const fs::path& auftrag, const std::string& von, const std::string& nach,
               const std::vector<std::pair<std::string, std::string>>& ersetzen)
{
    std::string s = *plattform::LeseDateiBytes(auftrag / von);
    auto setze = [&s](const std::string& feld, const std::string& wert) {
        const auto a = s.find(feld);
        ASSERT_NE(a, std::string::npos) << feld;
        const auto d = s.find(':', a);
        s.replace(d + 1, s.find("\r\n", d) - d - 1, wert);
    };
    setze("Bearbeitungsgang", nach);
    for (const auto& [f, w] : ersetzen)
        setze(f, w);
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(auftrag / nach, s));
}

// The program on the demo copy with two extra passes: one that cannot be evaluated, one longer than
// the table.
void ZweiZusatzBgs(CProgrammUmgebung& u)
{
    const fs::path auftrag = u.m_kopie.m_Wurzel / "_auftrag";
    KopiereBg(auftrag, "BG000002.01", "BG000050.01", {{"Profiltyp", "999999.01"}});
    KopiereBg(auftrag, "BG000002.01", "BG000060.01", {{"Profill", "60000.0"}});
}

class TestruestenBildschirm : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_u.m_bGestartet);
        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, m_u, {"CBearbeitungDoc"}));
        auto& b = m_pFrame->Bildschirme();
        m_pB = qobject_cast<CBearbeitungFrame*>(b.SucheFenster("CBearbeitungFrame"));
        ASSERT_NE(m_pB, nullptr);
    }
    void TearDown() override { m_pFrame.reset(); }

    CBildschirmFrame* Aktiv() { return m_pFrame->AktiverBildschirm(); }
    void Bild(QWidget* w, const char* name)
    {
        const QString dir = QStringLiteral(KERV_BILDER);
        QDir().mkpath(dir);
        EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/testruesten_%1.png").arg(QLatin1String(name)))) << name;
    }
    void TasteUndWarte(int nTaste, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        Taste(nTaste, mod);
        QApplication::processEvents();
    }
    // F3 from the start screen to the production screen.
    void ZurProduktion()
    {
        m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
        QApplication::processEvents();
        ASSERT_NE(qobject_cast<CStartFrame*>(Aktiv()), nullptr);
        TasteUndWarte(Qt::Key_F3);
        ASSERT_EQ(Aktiv(), m_pB);
    }
    // Down to the row of the pass in the trial list, Space marks it.
    void Markiere(CBgTestruestenFrame& t, const std::string& name)
    {
        t.Liste().setFocus();
        Taste(Qt::Key_Home);
        const int r = t.Modell().SucheZeile(name);
        ASSERT_GE(r, 0) << name;
        for (int i = 0; i < 2 * r + 2 && t.Liste().AusgewaehlteZeile() < r; ++i)
            Taste(Qt::Key_Down);
        ASSERT_EQ(t.Liste().AusgewaehlteZeile(), r);
        Taste(Qt::Key_Space);
    }
    int Marke(CBgTestruestenFrame& t, const std::string& name)
    {
        const int r = t.Modell().SucheZeile(name);
        return r < 0 ? -1 : t.Modell().Zeilen()[static_cast<std::size_t>(r)].nMarke;
    }

    CProgrammUmgebung m_u{ZweiZusatzBgs};
    std::unique_ptr<CMainFrame> m_pFrame;
    CBearbeitungFrame* m_pB = nullptr;
};

} // namespace

TEST_F(TestruestenBildschirm, CtrlRMarksAndRunsTheTrialToFertigThenF11Back)
{
    ZurProduktion();
    TasteUndWarte(Qt::Key_R, Qt::ControlModifier);
    auto* t = qobject_cast<CBgTestruestenFrame*>(Aktiv());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Testrüsten"));

    // F2 marks every pass, F5 clears; then three marked by Space and a run over them.
    TasteUndWarte(Qt::Key_F2);
    EXPECT_EQ(Marke(*t, "BG000001.01"), T::MARKE_MARKIERT);
    TasteUndWarte(Qt::Key_F5);
    EXPECT_EQ(Marke(*t, "BG000001.01"), T::MARKE_NICHT);
    for (const char* n : {"BG000002.01", "BG000050.01", "BG000060.01"})
        Markiere(*t, n);
    bool bLaufBild = false;
    QString strKnopf;
    Ablauf([] { Taste(Qt::Key_F7); },
           {{IstModal<CBgTestruestenDialog>(), [&] {
                 auto* d = qobject_cast<CBgTestruestenDialog*>(Modal());
                 Bild(d, "dialog_laeuft");
                 bLaufBild = true;
             }},
            {[] {
                 auto* d = qobject_cast<CBgTestruestenDialog*>(Modal());
                 return d && d->findChild<QPushButton*>(QStringLiteral("2"))->text() == QStringLiteral("Fertig");
             },
             [&] {
                 auto* d = qobject_cast<CBgTestruestenDialog*>(Modal());
                 EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("1276"))->text(), QString());
                 EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("1344"))->text(), QStringLiteral("1"));
                 EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("1345"))->text(), QStringLiteral("2"));
                 auto* bar = d->findChild<QProgressBar*>(QStringLiteral("1260"));
                 EXPECT_EQ(bar->value(), bar->maximum());
                 Bild(d, "dialog_fertig");
                 strKnopf = d->findChild<QPushButton*>(QStringLiteral("2"))->text();
                 Taste(Qt::Key_Return);
             }}});
    EXPECT_TRUE(bLaufBild);
    EXPECT_EQ(strKnopf, QStringLiteral("Fertig"));
    EXPECT_EQ(Modal(), nullptr);
    EXPECT_EQ(Marke(*t, "BG000002.01"), T::MARKE_RUESTBAR);
    EXPECT_EQ(Marke(*t, "BG000050.01"), T::MARKE_FEHLER);
    EXPECT_EQ(Marke(*t, "BG000060.01"), T::MARKE_ABGELEHNT);
    for (const auto& p : m_u.m_programm.Kontext().m_KonfigurationZeiger.g_pAufspannplatzVerwaltung->m_aAufspannplaetze)
        EXPECT_EQ(p.m_nStatus, 0);
    // Every mark in the list at once: 7, 4, 9, one more marked by Space (6), the rest 3.
    Markiere(*t, "BG000003.01");
    Bild(m_pFrame.get(), "liste");
    // F6 marks the two that failed again.
    TasteUndWarte(Qt::Key_F6);
    EXPECT_EQ(Marke(*t, "BG000050.01"), T::MARKE_MARKIERT);
    EXPECT_EQ(Marke(*t, "BG000060.01"), T::MARKE_MARKIERT);
    EXPECT_EQ(Marke(*t, "BG000002.01"), T::MARKE_RUESTBAR);

    // F2 marks every pass. F6 marks only the passes that could not be set up: with every pass
    // marked already it changes nothing and opens nothing. The trial is F7's "markierte BG
    // testrüsten": its progress dialog comes at once and counts a pass every 50 ms.
    TasteUndWarte(Qt::Key_F2);
    const auto& tasten = m_pFrame->Funktionstasten().Belegung();
    EXPECT_EQ(tasten.GibBefehl(5), ID_NICHT_RUESTBARE);
    EXPECT_EQ(tasten.GibBefehl(6), ID_TESTRUESTEN);
    TasteUndWarte(Qt::Key_F6);
    EXPECT_EQ(Modal(), nullptr);
    for (const auto& z : t->Modell().Zeilen())
        EXPECT_EQ(z.nMarke, T::MARKE_MARKIERT);
    int nGesamt = 0;
    QElapsedTimer bisDialog;
    qint64 nDialogMs = -1;
    bisDialog.start();
    Ablauf([] { Taste(Qt::Key_F7); },
           {{IstModal<CBgTestruestenDialog>(), [&] {
                 nDialogMs = bisDialog.elapsed();
                 Bild(Modal(), "dialog_alle");
             }},
            {[] {
                 auto* d = qobject_cast<CBgTestruestenDialog*>(Modal());
                 return d && d->findChild<QPushButton*>(QStringLiteral("2"))->text() == QStringLiteral("Fertig");
             },
             [&] {
                 auto* d = qobject_cast<CBgTestruestenDialog*>(Modal());
                 nGesamt = d->findChild<QLabel*>(QStringLiteral("1344"))->text().toInt() +
                           d->findChild<QLabel*>(QStringLiteral("1345"))->text().toInt();
                 Taste(Qt::Key_Escape);
             }}});
    EXPECT_EQ(nGesamt, static_cast<int>(t->Modell().Zeilen().size()));
    EXPECT_GE(nDialogMs, 0) << "F7 showed its progress dialog";
    for (const auto& p : m_u.m_programm.Kontext().m_KonfigurationZeiger.g_pAufspannplatzVerwaltung->m_aAufspannplaetze)
        EXPECT_EQ(p.m_nStatus, 0);

    // F11: back to the screen before.
    TasteUndWarte(Qt::Key_F11);
    EXPECT_NE(Aktiv(), t);
}

TEST_F(TestruestenBildschirm, F5SeriesScreenF4RequestF11BackAndTheCoordinationBringsItToTheFront)
{
    CKoordination& k = *m_u.m_programm.Kontext().g_Koordination;
    // The demo runs in simulation: no PLC answers.
    m_u.m_programm.Kontext().g_bSimulationsbetrieb = 1;
    ZurProduktion();
    TasteUndWarte(Qt::Key_F5);
    auto* s = qobject_cast<CBearbeitungSerienRuestenFrame*>(Aktiv());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Serienbearbeitung"));
    const QList<int> h = s->Splitter().sizes();
    ASSERT_EQ(h.size(), 2);
    const int H = s->Splitter().height();
    EXPECT_EQ(h[0], S::Scheibenhoehen(H).first);
    EXPECT_EQ(h[0] + h[1] + s->Splitter().handleWidth(), H);
    Bild(m_pFrame.get(), "serie");

    // F6 before F4: "Spannböcke verfahren!", no request.
    TasteUndWarte(Qt::Key_F6);
    ASSERT_FALSE(m_u.m_meldungen.m_aMeldungen.empty());
    EXPECT_EQ(m_u.m_meldungen.m_aMeldungen.back().first, "Spannböcke verfahren!");
    EXPECT_EQ(k.m_nAnforderung, 0);

    // F4 starts the series with the clamp-move request; a second F4 does nothing.
    TasteUndWarte(Qt::Key_F4);
    EXPECT_TRUE(k.m_bSerienbearbeitung);
    EXPECT_EQ(k.m_nAnforderung, ANFORDERUNG_SPANNBOECKE_VERFAHREN);
    EXPECT_TRUE(s->Modell().TimerLaeuft());
    EXPECT_EQ(s->Modell().Tasten()[0].nBefehl, ID_TASTE_INAKTIV);
    // The program's coordination (simulation) takes the request within a few cycles.
    for (int i = 0; i < 20 && (k.m_nAnforderung & ANFORDERUNG_SPANNBOECKE_VERFAHREN); ++i) {
        m_u.m_programm.PlcZyklus().Zyklus();
        m_u.m_programm.KoordinationsZyklus().Zyklus();
    }
    EXPECT_EQ(k.m_nAnforderung, 0);
    EXPECT_TRUE(m_u.m_stilleFehler.m_aFehler.empty());
    TasteUndWarte(Qt::Key_F4);
    EXPECT_EQ(k.m_nAnforderung, 0);
    // The supervision sees the request taken and stops.
    EXPECT_TRUE(WarteMitEreignissen([&] { return !s->Modell().TimerLaeuft(); }));
    EXPECT_TRUE(k.m_bSerienbearbeitung);
    Bild(m_pFrame.get(), "serie_laeuft");

    // F11 back to production; the coordination ends the series when its last place is taken
    // off, and the series screen comes to the front with F4 back.
    TasteUndWarte(Qt::Key_F11);
    ASSERT_EQ(Aktiv(), m_pB);
    CProgramm& p = m_u.m_programm;
    const fs::path auftrag = m_u.m_kopie.m_Wurzel / "_auftrag";
    KopiereBg(auftrag, "BG000002.01", "BG000070.01", {{"Ist-Anzahl", "001"}});
    CBgDaten bg;
    bg.m_pUmgebung = &p.Auswertung().Basis();
    ASSERT_EQ(bg.LeseDatei(auftrag / "BG000070.01", 8), 0);
    p.BgKopfListe().AktualisiereBgKopfListe(0, &bg.m_Kopfdaten);
    auto& v = *p.Kontext().m_KonfigurationZeiger.g_pAufspannplatzVerwaltung;
    std::vector<char> versuche(10, 1);
    const short P = v.Ruesten(bg, versuche, false, false, *p.Produktion().RuestUmgebung());
    ASSERT_GE(P, 0);
    v.m_aAufspannplaetze[static_cast<std::size_t>(P)].m_nStatus |= PLATZ_FERTIG_MPF0001;
    // The machine has opened every clamp.
    p.Kontext().g_PlcDaten->Abbild()[plc::kEinSpannboeckeGeschlossen] = 0;
    k.FertigePlaetzeAbruesten();
    QApplication::processEvents();
    EXPECT_FALSE(k.m_bSerienbearbeitung);
    EXPECT_EQ(Aktiv(), s);
    EXPECT_EQ(s->Modell().Tasten()[0].nBefehl, ID_SPANNBOECKE_VERFAHREN);

    // F4 again, then F7: NC reset ends the series, production once, then this screen again.
    TasteUndWarte(Qt::Key_F4);
    ASSERT_TRUE(k.m_bSerienbearbeitung);
    TasteUndWarte(Qt::Key_F7);
    QApplication::processEvents();
    EXPECT_FALSE(k.m_bSerienbearbeitung);
    EXPECT_NE(k.m_nAnforderung & ANFORDERUNG_NC_RESET, 0);
    EXPECT_EQ(Aktiv(), s);
    k.m_nAnforderung = 0;

    // Closing the screen ends a series.
    TasteUndWarte(Qt::Key_F4);
    ASSERT_TRUE(k.m_bSerienbearbeitung);
    k.m_nAnforderung = 0;
    delete s;
    QApplication::processEvents();
    EXPECT_FALSE(k.m_bSerienbearbeitung);
}
