/*
 * Shows nine colours of a record on buttons and writes them back on OK. The constructor lays out
 * plain buttons named by control id, then OnInitDialog puts a colour button over each, in the
 * order of kKnopfIds, which is the order of the colours in the record. Until OK the changes live
 * in the buttons alone. The record is not owned and has to outlive the dialog's use of it; without
 * one the dialog still runs but stores nothing.
 */
#include "oberflaeche/grafik/BgFarbauswahlDlg.h"

#include "kern/grafik/BgFarbParameter.h"
#include "fendra/DialogEinheiten.h"
#include "oberflaeche/steuerelemente/ColorButton.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct SZeile {
    const char* pszText;
    unsigned nId;
};

// Packs red into the lowest byte, then green and blue: red 255, green 128, blue 0 becomes
// 0x0080FF. Alpha is dropped.
std::uint32_t ZuColorref(const QColor& c)
{
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

// The reverse of ZuColorref; the top byte is ignored.
QColor AusColorref(std::uint32_t cr)
{
    return QColor(static_cast<int>(cr & 0xFF), static_cast<int>((cr >> 8) & 0xFF), static_cast<int>((cr >> 16) & 0xFF));
}

QGroupBox* Gruppe(QWidget* eltern, const char* pszTitel, std::initializer_list<SZeile> zeilen)
{
    auto* box = new QGroupBox(QString::fromUtf8(pszTitel), eltern);
    auto* gitter = new QGridLayout(box);
    int n = 0;
    for (const SZeile& z : zeilen) {
        gitter->addWidget(new QLabel(QString::fromUtf8(z.pszText), box), n, 0);
        // A plain button in the template's place; the colour button takes it over.
        auto* platz = new QPushButton(box);
        platz->setObjectName(QString::number(z.nId));
        platz->setMinimumWidth(60);
        gitter->addWidget(platz, n, 1);
        ++n;
    }
    return box;
}

} // namespace

CBgFarbauswahlDlg::CBgFarbauswahlDlg(CBgFarbParameter* pFarben, QWidget* parent)
    : QDialog(parent), m_pFarben(pFarben)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("Farbauswahl"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    m_Farbwahl = []() -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(Qt::black, nullptr);
        // A cancelled colour dialog returns an invalid colour, which is passed on as no choice.
        if (!c.isValid())
            return std::nullopt;
        return c;
    };

    auto* links = new QVBoxLayout;
    // The groups are arranged for the eye, not by colour index: id 1717 stands third here but is
    // colour 6 in kKnopfIds.
    links->addWidget(Gruppe(this, "Material", {{"Kollisionskurve :", 1701}, {"Hüllkurve :", 1703}, {"Profilschnitt :", 1717}}));
    links->addWidget(Gruppe(this, "Sonstiges", {{"Hintergrund :", 1712}, {"Massband :", 1708}}));
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Gruppe(this, "Makro",
                             {{"Makro Element :", 1714},
                              {"Selektiertes Makro Element :", 1716},
                              {"Bezugspfeile :", 1721},
                              {"Nullpunkt :", 1731}}));
    auto* knoepfe = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("2"));
    auto* zurueck = new QPushButton(QStringLiteral("&Zurücksetzen"), this);
    zurueck->setObjectName(QStringLiteral("1704"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(zurueck);
    rechts->addLayout(knoepfe);
    auto* haupt = new QHBoxLayout(this);
    haupt->addLayout(links);
    haupt->addLayout(rechts);
    // The size is given in dialog units and converted with the dialog's font, so the font has to
    // be set before.
    resize(CDialogEinheiten(font()).Groesse(259, 157));

    connect(ok, &QPushButton::clicked, this, &CBgFarbauswahlDlg::OnOK);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(zurueck, &QPushButton::clicked, this, &CBgFarbauswahlDlg::OnZuruecksetzen);
    // Comes last because the colour buttons look for the plain buttons by id, and those have to
    // exist by then.
    OnInitDialog();
}

void CBgFarbauswahlDlg::OnInitDialog()
{
    for (std::size_t k = 0; k < kKnopfIds.size(); ++k) {
        auto* knopf = new CColorButton(this);
        const bool bAngebunden = knopf->Anbinden(kKnopfIds[k], this);
        Q_ASSERT(bAngebunden);
        (void)bAngebunden;
        m_apKnoepfe[k] = knopf;
        if (m_pFarben)
            knopf->SetzeFarbe(AusColorref(m_pFarben->m_aFarben[k]));
        const int nFarbe = static_cast<int>(k);
        // The index is captured by value, as the loop variable is gone when the button is clicked.
        connect(knopf, &QPushButton::clicked, this, [this, nFarbe] { OnFarbknopf(nFarbe); });
    }
}

void CBgFarbauswahlDlg::OnFarbknopf(int nFarbe)
{
    // An empty function counts as cancelled, and the button keeps its colour.
    const std::optional<QColor> c = m_Farbwahl ? m_Farbwahl() : std::nullopt;
    if (!c)
        return;
    Knopf(nFarbe)->SetzeFarbe(*c);
    Knopf(nFarbe)->repaint();
}

// Resets the buttons but not the record, so Cancel afterwards still leaves the stored colours as
// they were.
void CBgFarbauswahlDlg::OnZuruecksetzen()
{
    for (int k = 0; k < 9; ++k)
        Knopf(k)->SetzeFarbe(AusColorref(CBgFarbParameter::StandardFarbe(k)));
    update();
}

void CBgFarbauswahlDlg::OnOK()
{
    if (m_pFarben) {
        // Writes just the colours that have a button; further entries of the record stay
        // untouched.
        for (std::size_t k = 0; k < m_apKnoepfe.size(); ++k)
            m_pFarben->m_aFarben[k] = ZuColorref(m_apKnoepfe[k]->GetColor());
    }
    accept();
}

// With the pointer cleared, a later OnOK on this object would accept without writing; editing the
// record again takes a new dialog.
void CBgFarbauswahlDlg::closeEvent(QCloseEvent* event)
{
    // Closed by the window's frame: the record is let go before the dialog ends as cancelled.
    m_pFarben = nullptr;
    event->accept();
    reject();
}
