/*
 * Shows one coloured button for each axis and sends its clicks down the same path as the function
 * keys. The constructor builds the view with the document's font, creates the model, connects the
 * buttons and paints everything once before starting the timer. A refresh gets a change mask from
 * the model, and Zeige recolours buttons or rewrites the spindle picture and hint texts
 * accordingly. Handled commands update the hint line at once, without waiting for the next tick.
 */
#include "oberflaeche/bildschirme/maschine/ReferenzFahrtFrame.h"

#include "fendra/DialogEinheiten.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/steuerelemente/ColorButton.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace {

using M = CReferenzFahrtModell;

// Splits a 0xRRGGBB value: 0xFF8000 gives red 255, green 128, blue 0. Bits above the lower 24 are
// ignored.
QColor Farbe(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

} // namespace

CReferenzFahrtDoc::CReferenzFahrtDoc(IRahmenUmgebung& umgebung) : CMaschinenDoc(umgebung)
{
    m_fontTasten = QFont(QStringLiteral("Arial"));
    m_fontTasten.setPixelSize(16);
    m_fontTasten.setWeight(QFont::DemiBold);
}

CReferenzFahrtView::CReferenzFahrtView(const QFont& schrift, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CReferenzFahrtView"));
    setAutoFillBackground(true);
    const CDialogEinheiten d(font());
    const char* texte[] = {"Rp\n\n X", "Rp\n\n Y", "Rp\n\n Z", "Rp\n\n C", " Rp\n\nWZW"};
    // One column X, Y, Z, C, tool changer from the top.
    for (int a = 0; a < M::ANZAHL_ACHSEN; ++a) {
        auto* b = new CColorButton(this);
        b->setObjectName(QString::number(M::kKnoepfe[static_cast<std::size_t>(a)]));
        b->setText(QString::fromLatin1(texte[a]));
        b->setFont(schrift);
        // 32 dialog units square, but never smaller than its three lines in the button font.
        const int nSeite = std::max({d.X(32), d.Y(32), 3 * QFontMetrics(schrift).lineSpacing() + 10});
        // The step is the real side plus a gap, so enlarged buttons never overlap. With side 67,
        // d.Y(6) = 12 and d.Y(4) = 8, the tops are 12, 87, 162, 237 and 312.
        b->setGeometry(d.X(12), d.Y(6) + a * (nSeite + d.Y(4)), nSeite, nSeite);
        m_abtn[static_cast<std::size_t>(a)] = b;
    }
    auto* maschine = new QLabel(this);
    maschine->setGeometry(d.Rechteck(70, 6, 150, 150));
    maschine->setAlignment(Qt::AlignCenter);
    SetzeBild(*maschine, maschine::BILD_MASCHINE_REFERENZ);
    m_stSpindel = new QLabel(this);
    m_stSpindel->setObjectName(QStringLiteral("1448"));
    // The position is in dialog units but the size is a fixed 32 by 32 pixels.
    m_stSpindel->setGeometry(d.X(220), d.Y(10), 32, 32);
    SetzeBild(*m_stSpindel, maschine::BILD_SPINDEL_SENKRECHT);
    m_stReferenzHinweis = new QLabel(this);
    m_stReferenzHinweis->setObjectName(QStringLiteral("1426"));
    m_stReferenzHinweis->setGeometry(d.Rechteck(220, 40, 136, 60));
    m_stReferenzHinweis->setWordWrap(true);
    m_stReferenzHinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_stReferenzHinweis->setFont(schrift);
    m_stHinweis = new QLabel(this);
    m_stHinweis->setObjectName(QStringLiteral("1427"));
    // Puts the line below the fifth button by repeating the side calculation from the loop, so the
    // two must change together. With the numbers above it starts at 12 + 5 * 75 + 8 = 395, while
    // the last button ends at 379.
    m_stHinweis->setGeometry(d.X(12), d.Y(6) + 5 * (std::max({d.X(32), d.Y(32), 3 * QFontMetrics(schrift).lineSpacing() + 10}) + d.Y(4)) + d.Y(4), d.X(340), d.Y(14));
    m_stHinweis->setFrameShape(QFrame::Panel);
    m_stHinweis->setFrameShadow(QFrame::Sunken);
    m_stHinweis->setFont(schrift);
}

CReferenzFahrtFrame::CReferenzFahrtFrame(CMainFrame& rahmen, CReferenzFahrtDoc& dokument)
    : CMaschinenFrame(rahmen, dokument, 273, M::kTitel, M::Menue())
{
    m_pView = new CReferenzFahrtView(dokument.m_fontTasten, this);
    setWidget(m_pView);
    m_pModell = std::make_unique<M>(dokument.Plc(), *this);
    // a is captured by value, so each button keeps its own axis after the loop has ended.
    for (int a = 0; a < M::ANZAHL_ACHSEN; ++a)
        connect(m_pView->m_abtn[static_cast<std::size_t>(a)], &QPushButton::clicked, this,
                [this, a] { OnBefehl(M::Befehl(static_cast<M::EAchse>(a))); });
    // 0x1F sets bits 0 to 4, one for each of the five axes; the other parts have their own bits.
    Zeige(0x1Fu | M::kHinweis | M::kReferenzHinweis | M::kSpindel);
    StarteTimer(M::kTimerMs);
}

CReferenzFahrtFrame::~CReferenzFahrtFrame() = default;

void CReferenzFahrtFrame::OnSetFocus() { ZeigeTasten(M::Tasten()); }

bool CReferenzFahrtFrame::BehandeltBefehl(unsigned nBefehl) const { return m_pModell->BehandeltBefehl(nBefehl); }

bool CReferenzFahrtFrame::OnBefehl(unsigned nBefehl)
{
    // A command the model does not handle returns here and leaves the hint line untouched.
    if (!m_pModell->OnBefehl(nBefehl))
        return false;
    // A command may have written the hint line, and this screen may be closing.
    Zeige(M::kHinweis);
    return true;
}

void CReferenzFahrtFrame::Aktualisiere() { Zeige(m_pModell->Aktualisiere()); }

void CReferenzFahrtFrame::Zeige(unsigned nMaske)
{
    for (int a = 0; a < M::ANZAHL_ACHSEN; ++a) {
        // The bit number is the axis index, which also picks the button and the model's colour.
        if (!(nMaske & (1u << a)))
            continue;
        CColorButton* b = m_pView->m_abtn[static_cast<std::size_t>(a)];
        b->SetzeFarbe(Farbe(m_pModell->Farbe(static_cast<M::EAchse>(a))));
        b->update();
    }
    if (nMaske & M::kSpindel)
        SetzeBild(*m_pView->m_stSpindel, m_pModell->SpindelBild());
    if (nMaske & M::kHinweis)
        m_pView->m_stHinweis->setText(Qt8(m_pModell->Hinweis()));
    if (nMaske & M::kReferenzHinweis)
        m_pView->m_stReferenzHinweis->setText(Qt8(m_pModell->ReferenzHinweis()));
}
