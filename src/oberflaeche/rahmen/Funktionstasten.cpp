/*
 * Shows the key assignment held in m_belegung as a row of buttons. Changes go through SetzeTaste
 * or LoescheTasten, which redraw the captions and then refresh the enabled state. Clicks and
 * keystrokes both look up their command in the assignment and meet in Sende, which emits Befehl
 * later from the event loop. Buttons, images and assignment share one zero-based index, so the
 * button named F1 has index 0.
 */
#include "oberflaeche/rahmen/Funktionstasten.h"

#include "oberflaeche/steuerelemente/QtZeichenMetrik.h"

#include <QLayout>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace {

using B = CFunktionstastenBelegung;

// "BitmapFont10" is the installations' caption font; where it is missing a narrow face
// stands in, so that two-line captions fit the 57-pixel images.
QFont TastenSchrift()
{
    // The substitutes apply only where the named family is not installed. The size below is in
    // pixels because the captions must fit an image of fixed pixel size.
    QFont::insertSubstitutions(QStringLiteral("BitmapFont10"),
                               {QStringLiteral("DejaVu Sans Condensed"),
                                QStringLiteral("Liberation Sans Narrow"),
                                QStringLiteral("Arial Narrow")});
    QFont f(QStringLiteral("BitmapFont10"));
    f.setPixelSize(12);
    f.setStretch(QFont::SemiCondensed);
    return f;
}

} // namespace

CFunktionstasten::CFunktionstasten(short nAnzahlTasten, std::function<std::string(int)> texte,
                                   QWidget* parent)
    : QToolBar(parent), m_belegung(nAnzahlTasten), m_texte(std::move(texte)),
      m_fontTasten(TastenSchrift())
{
    setObjectName(QStringLiteral("59392")); // 0xE800
    setMovable(false);
    setFloatable(false);
    setAllowedAreas(Qt::BottomToolBarArea);
    setContentsMargins(0, 0, 0, 0);
    if (layout()) {
        layout()->setSpacing(0);
        layout()->setContentsMargins(0, 0, 0, 0);
    }
    setIconSize(QSize(B::kBildBreite, B::kBildHoehe));
    for (int i = 0; i < m_belegung.Anzahl(); ++i) {
        auto* k = new QToolButton(this);
        k->setObjectName(QStringLiteral("F%1").arg(i + 1));
        k->setFixedSize(B::kKnopfBreite, B::kKnopfHoehe);
        k->setIconSize(QSize(B::kBildBreite, B::kBildHoehe));
        k->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // A click must not take the keyboard focus away from the screen's list or input field.
        k->setFocusPolicy(Qt::NoFocus);
        k->setAutoRaise(false);
        // Only the index is captured. The command is looked up at the click, so a later
        // reassignment needs no new connection.
        connect(k, &QToolButton::clicked, this, [this, i] {
            // A key without command ignores the click entirely.
            if (const unsigned n = m_belegung.GibBefehl(i))
                Sende(n);
        });
        addWidget(k);
        m_apKnoepfe.push_back(k);
        m_aBilder.emplace_back();
        // Drawing comes last because ZeichneTaste writes to entry i of both vectors, which must
        // exist by then.
        ZeichneTaste(i);
    }
}

QToolButton* CFunktionstasten::Knopf(int nTaste) const
{
    if (nTaste < 0 || nTaste >= static_cast<int>(m_apKnoepfe.size()))
        return nullptr;
    return m_apKnoepfe[static_cast<std::size_t>(nTaste)];
}

QPixmap CFunktionstasten::Bild(int nTaste) const
{
    if (nTaste < 0 || nTaste >= static_cast<int>(m_aBilder.size()))
        return {};
    return m_aBilder[static_cast<std::size_t>(nTaste)];
}

// Starts from a blank image each time, so a key without text number or caption loses its old one.
// The index is not checked here; callers pass only keys of the assignment.
void CFunktionstasten::ZeichneTaste(int nTaste)
{
    QPixmap bild(B::kBildBreite, B::kBildHoehe);
    bild.fill(palette().color(QPalette::Button));
    const int nTextId = m_belegung.GibTextId(nTaste);
    const std::string text = nTextId != 0 && m_texte ? m_texte(nTextId) : std::string();
    if (!text.empty()) {
        QPainter p(&bild);
        p.setFont(m_fontTasten);
        p.setPen(palette().color(QPalette::ButtonText));
        const QFontMetrics fm(m_fontTasten);
        const auto zeilen = TastenZeilen(CQtZeichenMetrik(fm), text, B::kBildBreite);
        const auto zeichne = [&](const std::string& z, int y) {
            // drawText expects the baseline, hence the ascent is added to the top of the line.
            // With an ascent of 10 and a height of 13 the baselines lie at 10 and 23.
            if (!z.empty())
                p.drawText(QPoint(0, y + fm.ascent()), QString::fromStdString(z));
        };
        zeichne(zeilen.strZeile1, 0);
        // The second line one text height below the first.
        zeichne(zeilen.strZeile2, fm.height());
    }
    m_aBilder[static_cast<std::size_t>(nTaste)] = bild;
    m_apKnoepfe[static_cast<std::size_t>(nTaste)]->setIcon(QIcon(bild));
}

short CFunktionstasten::SetzeTaste(short nTaste, unsigned nBefehl, int nTextId)
{
    // A refused assignment leaves image and enabled state as they were and returns 1.
    if (m_belegung.SetzeTaste(nTaste, nBefehl, nTextId) != 0)
        return 1;
    ZeichneTaste(nTaste);
    AktualisiereZustand();
    return 0;
}

void CFunktionstasten::LoescheTasten()
{
    m_belegung.LoescheTasten();
    for (int i = 0; i < m_belegung.Anzahl(); ++i)
        ZeichneTaste(i);
    AktualisiereZustand();
}

// The assignment decides from key code, repeat and release whether the stroke counts; 0 means that
// nothing is sent.
void CFunktionstasten::OnFunktionstaste(int nVk, bool bWiederholung, bool bLoslassen)
{
    if (const unsigned n = m_belegung.OnFunktionstaste(nVk, bWiederholung, bLoslassen))
        Sende(n);
}

void CFunktionstasten::SetzeBefehlsPruefung(std::function<bool(unsigned)> pruefung)
{
    m_pruefung = std::move(pruefung);
    AktualisiereZustand();
}

void CFunktionstasten::AktualisiereZustand()
{
    for (int i = 0; i < m_belegung.Anzahl(); ++i) {
        const unsigned n = m_belegung.GibBefehl(i);
        // A key without command keeps its caption readable; it just does nothing.
        const bool bAn = n == 0 || !m_pruefung || m_pruefung(n);
        m_apKnoepfe[static_cast<std::size_t>(i)]->setEnabled(bAn);
    }
}

void CFunktionstasten::Sende(unsigned nBefehl)
{
    // The number is fixed at the time of the press, so a key reassigned before delivery does not
    // change it. With this as context, the pending call is dropped if the bar is destroyed first.
    QTimer::singleShot(0, this, [this, nBefehl] { emit Befehl(nBefehl); });
}
