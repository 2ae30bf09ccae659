/*
 * Builds a form of fixed labels once and then repaints just the parts the model reports as
 * changed. The constructor makes the view, then the model, fills the labels through Zeige and
 * starts the timer last. From then on Aktualisiere takes a bit mask from the model, and Zeige
 * turns its bits into pictures, position texts and function keys. Commands and focus go to the
 * model first, and the keys are read back from it afterwards.
 */
#include "oberflaeche/bildschirme/maschine/IBFrame.h"

#include "fendra/DialogEinheiten.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"

#include <QGroupBox>
#include <QLabel>

namespace {

using M = CIBModell;

QFont Arial(int nPixel)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(nPixel);
    f.setWeight(QFont::Medium);
    return f;
}

} // namespace

CIBView::CIBView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CIBView"));
    setAutoFillBackground(true);
    const CDialogEinheiten d(font());
    const QFont gross = Arial(38);
    const QFont klein = Arial(21);
    // Places one child label in dialog units. An id of 0 leaves the object name empty; the view
    // owns the label as its Qt parent.
    auto feld = [this, &d](int nId, int x, int y, int cx, int cy, const QString& text = {}) {
        auto* l = new QLabel(text, this);
        if (nId)
            l->setObjectName(QString::number(nId));
        l->setGeometry(d.Rechteck(x, y, cx, cy));
        return l;
    };

    (new QGroupBox(this))->setGeometry(d.Rechteck(4, 4, 128, 218));
    auto* titelAchsen = feld(1463, 10, 10, 120, 14, QStringLiteral("Achsenzuordnung"));
    titelAchsen->setFont(klein);
    SetzeBild(*feld(1447, 12, 30, 10, 170), maschine::BILD_KLAMMER_IB);
    // One column X, Y, Z, C, tool changer; feed, rapid, C clamp and spindle beside it.
    for (int i = 0; i < 5; ++i)
        m_astBild[static_cast<std::size_t>(M::ACHSE_X + i)] =
            feld(M::kSteuerelemente[static_cast<std::size_t>(M::ACHSE_X + i)], 28, 30 + 36 * i, 24, 24);
    // Named one by one, so the order down the column does not depend on the enumerator values.
    // Feed stands beside X, rapid beside Y, the C clamp beside Z and the spindle beside C.
    const M::EBildFeld zweite[] = {M::VORSCHUB, M::EILGANG, M::KLEMMUNG_C, M::SPINDEL};
    for (int i = 0; i < 4; ++i)
        m_astBild[zweite[i]] = feld(M::kSteuerelemente[zweite[i]], 70, 30 + 36 * i, 24, 24);

    (new QGroupBox(this))->setGeometry(d.Rechteck(136, 4, 226, 218));
    auto* titelPosition = feld(1464, 142, 10, 100, 14, QStringLiteral("Position"));
    titelPosition->setFont(klein);
    // Rows X, Y, Z, C, tool changer.
    const int buchstaben[] = {1458, 1459, 1460, 1461, 1462};
    const char* namen[] = {"X", "Y", "Z", "C", "WZW"};
    const int einheiten[] = {1455, 1456, 1457, 1453, 1454};
    for (int i = 0; i < 5; ++i) {
        // Gives 30, 66, 102, 138 and 174, the same rows as the axis pictures, so a position lines
        // up with its picture.
        const int y = 30 + 36 * i;
        auto* b = feld(buchstaben[i], 142, y, 62, 26, QString::fromLatin1(namen[i]));
        b->setFont(gross);
        auto* p = feld(M::kPositionen[static_cast<std::size_t>(i)], 204, y, 120, 26, QStringLiteral(" 9999.999 "));
        p->setFont(gross);
        p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_astPosition[static_cast<std::size_t>(i)] = p;
        auto* e = feld(einheiten[i], 328, y + 8, 28, 16, QStringLiteral("mm"));
        e->setFont(klein);
    }
}

CIBFrame::CIBFrame(CMainFrame& rahmen, CIBDoc& dokument)
    : CMaschinenFrame(rahmen, dokument, 281, M::kTitel, M::Menue())
{
    m_pView = new CIBView(this);
    setWidget(m_pView);
    m_pModell = std::make_unique<M>(dokument.Plc(), *this);
    // Sets bits 0 to 15, so the labels behind them are filled before the first timer tick. View
    // and model must both exist by now.
    Zeige(0xFFFFu);
    StarteTimer(M::kTimerMs);
}

CIBFrame::~CIBFrame() = default;

void CIBFrame::OnSetFocus()
{
    m_pModell->FokusErhalten();
    // Asked after FokusErhalten, so that a key change made there is already shown.
    ZeigeTasten(m_pModell->Tasten());
}

void CIBFrame::Aktiviert(bool bAktiv)
{
    m_pModell->Aktiviert(bAktiv);
}

bool CIBFrame::BehandeltBefehl(unsigned nBefehl) const { return m_pModell->BehandeltBefehl(nBefehl); }

bool CIBFrame::OnBefehl(unsigned nBefehl)
{
    if (!m_pModell->OnBefehl(nBefehl))
        return false;
    // The key set, or a caption of it, may have changed.
    ZeigeTasten(m_pModell->Tasten());
    return true;
}

void CIBFrame::Aktualisiere() { Zeige(m_pModell->Aktualisiere()); }

void CIBFrame::Zeige(unsigned nMaske)
{
    for (int i = 0; i < M::ANZAHL_BILDER; ++i)
        if (nMaske & (1u << i))
            SetzeBild(*m_pView->m_astBild[static_cast<std::size_t>(i)], m_pModell->Bild(static_cast<M::EBildFeld>(i)));
    // Position row i has bit kPosition + i: the C row, i = 3, is repainted on bit kPosition + 3.
    for (int i = 0; i < 5; ++i)
        if (nMaske & (1u << (M::kPosition + i)))
            m_pView->m_astPosition[static_cast<std::size_t>(i)]->setText(Qt8(m_pModell->Position(i)));
    if (nMaske & M::kTasten)
        ZeigeTasten(m_pModell->Tasten());
}
