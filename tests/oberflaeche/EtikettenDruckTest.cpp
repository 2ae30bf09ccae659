// Labels of a job printed to a PDF file: a page per label in the layout's size, and the bar code
// on the page read back by a bar-code reader (pdftoppm and zbarimg); Cancel in the options and
// a missing layout print nothing. The first page goes to the build directory for a look.
#include <QWidget>

#include "EtikettenPdf.h"
#include "SteuerelementeTestApp.h"

#include "kern/fehler/FehlerSenke.h"
#include "kern/jobs/JobDatei.h"
#include "oberflaeche/gemeinsam/EtikettenDrucker.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Stringtabelle.h"
#include "testhilfe/FehlerSammler.h"
#include "testhilfe/TempVerzeichnis.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const std::string kZeile = "S123456000101234P654321.01/|\\|A1  W002L12345E0000Fenster links       ";
const std::string kZeile42 = "S123456000200042P654321.01||||A1  W001L08000E0000Fenster rechts      ";

class EtikettenDruck : public CMitTestApp, public ::testing::Test {
protected:
    EtikettenDruck()
    {
        m_texte = plattform::CStringtabelle::LadeDatei(fs::path(KERV_QUELLEN) / "daten/Stringtabelle_Deutsch.txt")
                      .value_or(plattform::CStringtabelle());
        m_job = m_tmp.Lege("4711.qex", "Job 4711\r\n" + kZeile + "\r\n" + kZeile42 + "\r\n");
        m_pdf = QString::fromStdString((m_tmp / "etiketten.pdf").string());
    }
    int Drucke(bool bOptionenOk, const fs::path& layoutVerzeichnis)
    {
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(m_pdf);
        CEtikettenDrucker d(
            drucker, nullptr, QStringLiteral("Etiketten drucken"), [this](const std::string& t) { m_astrMeldungen.push_back(t); },
            [bOptionenOk](QPrinter&) { return bOptionenOk; });
        CJobDateiUmgebung u;
        u.pSenke = &m_senke;
        CJobDatei datei(u);
        return datei.DruckeEtiketten(m_job, {&d, &m_texte, layoutVerzeichnis});
    }

    kervtest::CTempVerzeichnis m_tmp{"etiketten_druck"};
    plattform::CStringtabelle m_texte;
    CFehlerSammler m_senke;
    fs::path m_job;
    QString m_pdf;
    std::vector<std::string> m_astrMeldungen;
};

} // namespace

TEST_F(EtikettenDruck, APagePerLabelWhoseBarCodeReadsAsThePassNumber)
{
    const fs::path demo = fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/List&Label";
    ASSERT_EQ(Drucke(true, demo), 0);
    EXPECT_TRUE(m_astrMeldungen.empty());
    EXPECT_TRUE(m_senke.m_aFehler.empty());
    EXPECT_EQ(PdfSeiten(m_pdf), 3u);
    const QString bild = QString::fromStdString((m_tmp / "seite").string());
    EXPECT_EQ(LiesBarCode(m_pdf, 1, bild), QStringLiteral("001234"));
    EXPECT_EQ(LiesBarCode(m_pdf, 3, bild), QStringLiteral("000042"));
    // The first label for a look, where the build keeps its pictures.
    QDir().mkpath(QStringLiteral(KERV_BILDER));
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"),
                                                   QStringLiteral("-singlefile"), m_pdf,
                                                   QStringLiteral(KERV_BILDER) + QStringLiteral("/etikett")});
}

TEST_F(EtikettenDruck, CancelAndAMissingLayoutPrintNothing)
{
    const fs::path demo = fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/List&Label";
    EXPECT_EQ(Drucke(false, demo), 1);
    EXPECT_FALSE(QFile::exists(m_pdf));
    EXPECT_EQ(Drucke(true, m_tmp / "kein"), 1);
    EXPECT_FALSE(QFile::exists(m_pdf));
    EXPECT_EQ(m_astrMeldungen, std::vector<std::string>{"\nFehler -22\nLayout file not found"});
}
