/*
 * Shows the pass clamped on one place as label fields beside a sketch of its profile. The
 * constructor fetches the texts from the pass once into m_texte and fills the labels from there,
 * so later changes to the pass do not reach a dialog that is already open. Skizze draws the
 * picture for both the dialog and the form, which differ in the sketch constants they select. OK
 * and Abbrechen end the dialog as accepted or rejected, and the caller reads the answer from
 * exec().
 */
#include "oberflaeche/bildschirme/produktion/AufspannplatzDialog.h"

#include "kern/bildschirme/produktion/ZedivorevBelegungModell.h"
#include "kern/datenmodell/BgDaten.h"
#include "oberflaeche/grafik/QtGeraetekontext.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Qt8(const std::string& s) { return QString::fromStdString(s); }

} // namespace

QImage Skizze(const CBgDaten& bg, bool bDialog)
{
    const belegung::SSkizze& s = bDialog ? belegung::SKIZZE_DIALOG : belegung::SKIZZE_FORMULAR;
    // A new QImage has undefined pixels, so the white fill must come before the drawing.
    QImage bild(s.w, s.h, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        // The inner block destroys the device context before the image is returned, so drawing has
        // ended by then.
        CQtGeraetekontext dc(bild);
        belegung::ZeichneSkizze(dc, bg, s);
    }
    return bild;
}

CAufspannplatzDialog::CAufspannplatzDialog(const CBgDaten& bg, QWidget* parent)
    : QDialog(parent), m_texte(AufspannplatzTexte(bg))
{
    setObjectName(QStringLiteral("188"));
    setWindowTitle(QStringLiteral("Aufspannposition"));
    auto* raster = new QGridLayout;
    struct SFeld {
        const char* label;
        const char* id;
        const std::string* wert;
        const char* einheit;
    };
    // Table order is row order on the dialog. The wert pointers lead into m_texte, which the
    // initialiser list has already filled; a null einheit leaves the unit column of that row
    // empty.
    const SFeld felder[] = {
        {"BG-Name", "1009", &m_texte.strBgName, nullptr},
        {"Auftragsnummer", "1342", &m_texte.strAuftrag, nullptr},
        {"Positionsnummer", "1343", &m_texte.strPosition, nullptr},
        {"Lage im Element", "1012", &m_texte.strLage, nullptr},
        {"Info-Daten", "1013", &m_texte.strInfo, nullptr},
        {"Profiltyp", "1015", &m_texte.strProfiltyp, nullptr},
        {"Anlagen Bez.", "1264", &m_texte.strAnlage, nullptr},
        {"Profillänge", "1014", &m_texte.strLaenge, "mm"},
        {"Soll-Anzahl", "1017", &m_texte.strSoll, nullptr},
        {"Ist-Anzahl", "1018", &m_texte.strIst, nullptr},
        {"Aufspannplatz", "1169", &m_texte.strPlatz, nullptr},
        {"Aufspannlage", "1016", &m_texte.strAufspannlage, nullptr},
        {"Ansicht", "1019", &m_texte.strAnsicht, nullptr},
        {"Draufsicht", "1020", &m_texte.strDraufsicht, nullptr},
    };
    int r = 0;
    for (const SFeld& f : felder) {
        raster->addWidget(new QLabel(QString::fromUtf8(f.label), this), r, 0);
        auto* w = new QLabel(Qt8(*f.wert), this);
        w->setObjectName(QString::fromLatin1(f.id));
        w->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The end cuts are characters of their own: a fixed-pitch font keeps them apart.
        if (f.wert == &m_texte.strAnsicht || f.wert == &m_texte.strDraufsicht)
            w->setFont(QFont(QStringLiteral("Monospace")));
        raster->addWidget(w, r, 1);
        if (f.einheit)
            raster->addWidget(new QLabel(QString::fromLatin1(f.einheit), this), r, 2);
        ++r;
    }
    auto* skizze = new QLabel(this);
    skizze->setObjectName(QStringLiteral("1128"));
    skizze->setPixmap(QPixmap::fromImage(Skizze(bg, true)));
    skizze->setFixedSize(belegung::SKIZZE_DIALOG.w, belegung::SKIZZE_DIALOG.h);
    // After the loop r is the number of rows, 14 for the present table, so the sketch in column 3
    // spans the whole height of the fields and follows when a row is added.
    raster->addWidget(skizze, 0, 3, r, 1, Qt::AlignTop);

    auto* knoepfe = new QDialogButtonBox(this);
    QPushButton* ok = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    QPushButton* abbrechen = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("2"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* aussen = new QVBoxLayout(this);
    aussen->addLayout(raster);
    aussen->addWidget(knoepfe);
    ok->setFocus();
}
