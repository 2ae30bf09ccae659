// The maintenance screen driven by keys only, with the real registration over a whole program on
// a settable clock: opened as at start-up from an old "Wartung" (Wartung_1 written beside it),
// reached by F4 and F2, Down and F2 acknowledging, the settings behind the password with a
// refused number, back to the service screen; the question when no archive is there.
// Screenshots at 800 x 600.
#include <QWidget>

#include "RahmenTestUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/StillePorts.h"
#include "kern/konfiguration/KonfigurationsPasswort.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/verwaltung/PasswortDialog.h"
#include "oberflaeche/bildschirme/verwaltung/ServiceFrame.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/bildschirme/verwaltung/WartungFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/steuerelemente/ColorListCtrl.h"
#include "plattform/AtomareDatei.h"
#include "testhilfe/TempVerzeichnis.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace wartungbildschirmtest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Appends v as four bytes, lowest first, whatever the byte order of the machine: 700 is 0x2BC and
// becomes BC 02 00 00. The cast to unsigned comes before the shift so that a negative value is
// also split into its plain bit pattern.
void L(std::string& s, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
}

// The fields of a record as an old file without class record holds them.
std::string Felder(const CWartungDaten& d)
{
    // The order is the file format: counters, limits, active flags, a two-byte count, then the
    // operating minutes. With eight entries in each array that makes 3 x 32 + 2 + 4 = 102 bytes.
    // The expected offsets and sizes in the tests rest on this layout, so a change here moves them
    // too.
    std::string s;
    for (auto n : d.m_anZaehler) L(s, n);
    for (auto n : d.m_anGrenzwert) L(s, n);
    for (auto n : d.m_abAktiv) L(s, n);
    s += static_cast<char>(d.m_nAnzahl & 0xFF);
    s += static_cast<char>(d.m_nAnzahl >> 8);
    L(s, d.m_nBetriebsminuten);
    return s;
}

// Records the diagnosis numbers in the order they arrive, so that a test can compare the whole
// sequence; the other two messages are dropped.
struct CDiagnosen : IThreadMeldungen {
    void MaschComTestMeldung(int) override {}
    void DiagnoseMeldung(int n) override { anDiagnosen.push_back(n); }
    void AuftragMeldung(int, EZielFenster) override {}
    std::vector<int> anDiagnosen;
};

// The frame's surroundings with a whole program behind it on a settable clock, its
// configuration directory and password in a temporary directory.
class CWartungUmgebung : public CFakeRahmenUmgebung {
public:
    // Members are initialised in the order they are declared, so the program and its ports exist
    // before this body runs. Building the program here, and not in an initialiser, lets the test
    // replace single ports first.
    explicit CWartungUmgebung(const fs::path& konf) : m_passwort(konf)
    {
        // Set before Baue, so that whatever the build reads from the context already points to the
        // temporary directory.
        m_programm.Kontext().m_Verzeichnisse.g_strKonfigurationVerzeichnis = konf.string();
        // Takes the quiet ports as they are and swaps two of them: the thread messages go to
        // m_diagnosen and the clock is m_uhr. The initialisation goes by position, so the order
        // here has to follow the declaration of CProgrammPorts.
        const CProgrammPorts s = m_ports.Ports();
        m_programm.Baue(CProgrammPorts{s.fehler, s.fehlerAusThreads, m_diagnosen, s.meldungen, s.startAnzeige,
                                       s.bildschirme, s.koordinationsAnzeige, s.maschinenBildschirme,
                                       s.konfigurationSpeicher, s.testausgabe, &m_uhr, s.wanduhr});
    }
    CProgrammKontext* Programmkontext() override { return &m_programm.Kontext(); }
    CProgramm* Programm() override { return &m_programm; }
    IPasswortPruefer* Passwort() override { return &m_passwort; }
    // Counts the request instead of ending anything, so a test can go on after the program was
    // told to stop.
    void BeendeProgramm() override { ++m_nBeenden; }

    // Clock, recorder and password are declared before m_programm and therefore destroyed after
    // it; the program holds on to the first two through its ports.
    plattform::CStellbareUhr m_uhr;
    CDiagnosen m_diagnosen;
    CKonfigurationsPasswort m_passwort;
    CProgramm m_programm;
    CStillePorts m_ports{m_programm, m_fehler};
    int m_nBeenden = 0;
};

void Drucke(int nTaste, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    Taste(nTaste, mod);
    QApplication::processEvents();
    // Without a running event loop processEvents leaves objects marked with deleteLater alive.
    // Sending these events explicitly makes sure a screen or dialog closed by the key is really
    // gone before the test looks again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each test gets its own directory, program and main frame. No document is opened in SetUp,
// because the tests first lay down the files that opening the maintenance document will find.
class WartungBildschirm : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = std::make_unique<CMainFrame>(m_u);
        m_pFrame->resize(800, 600);
        RegistriereBildschirme(m_pFrame->Bildschirme());
        ZeigeAktiv(*m_pFrame);
    }
    void TearDown() override { m_pFrame.reset(); }

    // Opens a document by its registered name without a file name, as its template provides. The
    // result is null when opening is refused, which the archive question relies on.
    CBildschirmDoc* Oeffne(const char* strDokument)
    {
        auto& b = m_pFrame->Bildschirme();
        CBildschirmDoc* f = b.OpenDocumentFile(b.Register().SucheVorlage(strDokument), std::nullopt);
        QApplication::processEvents();
        return f;
    }
    // Gives the active screen as T, or null when a screen of another type is in front, so one call
    // checks which screen is up and fetches it. Pending events run first, since a key press may
    // switch screens only through a posted event.
    template <class T> T* Aktiv()
    {
        QApplication::processEvents();
        return qobject_cast<T*>(m_pFrame->AktiverBildschirm());
    }
    CWartung& Wartung() { return *m_u.m_programm.Wartung(); }
    void Bild(QWidget& w, const char* name)
    {
        QApplication::processEvents();
        const QString dir = QStringLiteral(KERV_BILDER);
        QDir().mkpath(dir);
        EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/wartung_%1.png").arg(QLatin1String(name)))) << name;
    }

    // The directory has to come before m_u, whose initialiser uses its path, and is removed only
    // after the program is destroyed.
    kervtest::CTempVerzeichnis m_konf{"kerv_wartungbild"};
    CWartungUmgebung m_u{m_konf.Pfad()};
    std::unique_ptr<CMainFrame> m_pFrame;
};

QString Zelle(const CColorListCtrl& l, int r, int c) { return l.topLevelItem(r)->text(c); }

} // namespace

TEST_F(WartungBildschirm, ReachedFromTheServiceScreenAcknowledgedAndSetByKeys)
{
    // Counters are in minutes and shown in whole hours, rounded down: 700 gives 11, over the daily
    // limit of 10, while 59 in the last row gives 0. The limits keep their defaults.
    CWartungDaten alt;
    alt.m_anZaehler = {700, 600, 3000, 0, 0, 0, 0, 59};
    alt.m_nBetriebsminuten = 4242;
    m_konf.Lege("Wartung", Felder(alt));

    // As at start-up: service, maintenance, then the start screen on top.
    for (const char* d : {"CServiceDoc", "CWartungDoc", "CStartDoc"})
        ASSERT_NE(Oeffne(d), nullptr) << d;
    // The converted file has a class record in front: six bytes, the last two being the name's
    // length 0x0D = 13, then the name. The explicit length 6 is needed because the literal
    // contains zero bytes and would otherwise end at the first one.
    const std::string kKopf = std::string("\xFF\xFF\x01\x00\x0D\x00", 6) + "CWartungDaten";
    EXPECT_EQ(plattform::LeseDateiBytes(m_konf / "Wartung_1").value_or(""), kKopf + Felder(alt));
    EXPECT_EQ(plattform::LeseDateiBytes(m_konf / "Wartung").value_or(""), Felder(alt)); // kept
    // Comparing the whole vector also proves that no other interval reported itself and that the
    // daily one did so once.
    EXPECT_EQ(m_u.m_diagnosen.anDiagnosen, std::vector<int>{1020}); // the daily interval is due

    ASSERT_NE(Aktiv<CStartFrame>(), nullptr);
    Drucke(Qt::Key_F4);
    ASSERT_NE(Aktiv<CServiceFrame>(), nullptr);
    Drucke(Qt::Key_F2);
    auto* w = Aktiv<CWartungFrame>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Wartung"));
    auto& f = m_pFrame->Funktionstasten();
    // Key indices count from 0, so 1 is F2.
    EXPECT_EQ(f.GibBefehl(1), ID_QUITTIEREN);
    EXPECT_EQ(f.Belegung().GibTextId(0), 243);
    const CColorListCtrl& liste = w->View().Liste();
    ASSERT_EQ(liste.topLevelItemCount(), 8);
    EXPECT_EQ(liste.headerItem()->text(1), QStringLiteral("Wartungsintervalle in Stunden"));
    const QStringList erste = {QStringLiteral("A"), QStringLiteral("täglich"), QStringLiteral("10"), QStringLiteral("11")};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(Zelle(liste, 0, c), erste[c]) << c;
    EXPECT_EQ(Zelle(liste, 1, 0), QString());
    EXPECT_EQ(Zelle(liste, 7, 3), QStringLiteral("0"));
    // 4242 minutes are 70 full hours, padded to eight digits.
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("1477"))->text(), QStringLiteral("00000070"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("1478"))->text(), QStringLiteral("Betriebsstunden"));
    EXPECT_EQ(liste.currentItem(), liste.topLevelItem(0));
    Bild(*m_pFrame, "bildschirm");

    // Down and F2: the weekly interval starts again at 0.
    Drucke(Qt::Key_Down);
    EXPECT_EQ(w->Modell().Auswahl(), 1);
    Bild(*m_pFrame, "alarm"); // the due row in its colour
    Drucke(Qt::Key_F2);
    // Only the selected interval is reset; the daily counter below keeps its 700 minutes.
    EXPECT_EQ(Wartung().Daten().m_anZaehler[1], 0);
    EXPECT_EQ(Zelle(liste, 1, 3), QStringLiteral("0"));
    EXPECT_EQ(Wartung().Daten().m_anZaehler[0], 700);

    // The machine runs 20 minutes: the program's tick counts them, the screen shows them
    // within its second.
    Wartung().SetzeMaschineInBetrieb(true);
    // Moving the clock counts nothing by itself; the following Takt adds the time passed while the
    // machine was in operation. 700 + 20 = 720 minutes show as 12 hours, and 4242 + 20 = 4262 as
    // 71.
    m_u.m_uhr.Vorstellen(20min);
    Wartung().Takt();
    // Switched off again before the wait, so the counters stay at exact values for the checks that
    // follow.
    Wartung().SetzeMaschineInBetrieb(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Zelle(liste, 0, 3) == QStringLiteral("12"); }, DIALOG_FRIST_MS));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("1477"))->text(), QStringLiteral("00000071"));
    EXPECT_EQ(liste.currentItem(), liste.topLevelItem(1)); // the selection stays

    // Settings: password, a refused number keeps the dialog open, then the daily limit raised.
    bool bMeldung = false;
    // The steps are taken in order, each waiting for its condition. The settings dialog appears
    // twice because the message box lies over it: once the box is closed, the same dialog is the
    // modal one again.
    Ablauf([] { Taste(Qt::Key_E, Qt::AltModifier); },
           {{IstModal<CPasswortDialog>(),
             [] {
                 Tippe(QStringLiteral("quorlandi"));
                 Taste(Qt::Key_Return);
             }},
            {IstModal<CWartungKonfigDialog>(),
             [this] {
                 auto* d = Modal();
                 EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("1627"))->text(), QStringLiteral("12"));
                 EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("1635"))->text(), QStringLiteral("10"));
                 EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("1477"))->text(), QStringLiteral("71"));
                 Bild(*d, "einstellungen");
                 // Selects the old text so that the letter replaces it; the field with the focus
                 // is 1627, as the step after the message shows.
                 Taste(Qt::Key_A, Qt::ControlModifier);
                 Tippe(QStringLiteral("x"));
                 Taste(Qt::Key_Return);
             }},
            {IstModal<QMessageBox>(),
             [&bMeldung] {
                 bMeldung = true;
                 Taste(Qt::Key_Return);
             }},
            {IstModal<CWartungKonfigDialog>(),
             [] {
                 auto* d = Modal();
                 auto* zaehler = d->findChild<QLineEdit*>(QStringLiteral("1627"));
                 EXPECT_EQ(d->focusWidget(), zaehler); // back on the refused field
                 zaehler->setText(QStringLiteral("12")); // as it was: the minutes stay
                 d->findChild<QLineEdit*>(QStringLiteral("1635"))->setFocus();
                 Taste(Qt::Key_A, Qt::ControlModifier);
                 Tippe(QStringLiteral("20"));
                 Taste(Qt::Key_Return);
             }}});
    EXPECT_TRUE(bMeldung);
    // Limits are kept in hours and counters in minutes, hence 20 beside 720.
    EXPECT_EQ(Wartung().Daten().m_anGrenzwert[0], 20);
    EXPECT_EQ(Wartung().Daten().m_anZaehler[0], 720);
    EXPECT_EQ(Zelle(liste, 0, 2), QStringLiteral("20"));
    // The next tick takes the mark away.
    Wartung().Takt();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Zelle(liste, 0, 0).isEmpty(); }, DIALOG_FRIST_MS));
    // The first limit lies behind the 19 bytes of class record and the 32 bytes of counters, at
    // 51. It reads 20, so the new limit has reached the file and not only the memory.
    EXPECT_EQ(plattform::LeseDateiBytes(m_konf / "Wartung_1").value_or("").substr(51, 4), std::string("\x14\0\0\0", 4));

    // Back: the service screen.
    Drucke(Qt::Key_F11);
    EXPECT_NE(Aktiv<CServiceFrame>(), nullptr);
    Drucke(Qt::Key_F2);
    // The same pointer as before: the screen was kept and brought to the front, not built anew.
    EXPECT_EQ(Aktiv<CWartungFrame>(), w);
    Drucke(Qt::Key_F12);
    EXPECT_NE(Aktiv<CServiceFrame>(), nullptr);
}

TEST_F(WartungBildschirm, WithoutArchiveAsksNoEndsYesCreates)
{
    // Neither Wartung nor Wartung_1 exists, only a Wartung_2 whose content is no record, so
    // opening has to ask.
    m_konf.Lege("Wartung_2", "egal");
    QString text;
    CBildschirmDoc* f = nullptr;
    // The open call returns only after the question is answered, so f is set by reference inside
    // and checked after Ablauf. Refusing must leave no trace but the request to end: no document,
    // no file, no open archive.
    Ablauf([&] { f = Oeffne("CWartungDoc"); },
           {{IstModal<QMessageBox>(), [&text] {
                 text = qobject_cast<QMessageBox*>(Modal())->text();
                 Taste(Qt::Key_Return); // No is the default
             }}});
    EXPECT_EQ(text, QStringLiteral("Wartungdatei kann nicht gelesen werden ! Leer-Datei neu anlegen ?"));
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(m_u.m_nBeenden, 1);
    EXPECT_FALSE(fs::exists(m_konf / "Wartung_1"));
    EXPECT_FALSE(Wartung().IstOffen());

    Ablauf([&] { f = Oeffne("CWartungDoc"); },
           {{IstModal<QMessageBox>(), [] {
                 // Space presses the button that has the focus, so Yes is chosen although No is
                 // the default.
                 qobject_cast<QMessageBox*>(Modal())->button(QMessageBox::Yes)->setFocus();
                 Taste(Qt::Key_Space);
             }}});
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(Wartung().IstOffen());
    // 19 bytes of class record and 102 bytes of fields: a complete record was written at once, not
    // an empty file.
    EXPECT_EQ(plattform::LeseDateiBytes(m_konf / "Wartung_1").value_or("").size(), 121u);
}

} // namespace wartungbildschirmtest
