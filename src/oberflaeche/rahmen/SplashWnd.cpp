/*
 * Lays out a fixed-size progress window and makes each change visible at once. The setters change
 * a child widget and then call Zeichne, which does nothing until the window is shown.
 */
#include "oberflaeche/rahmen/SplashWnd.h"

#include "fendra/DialogEinheiten.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

CSplashWnd::CSplashWnd(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("214"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 10));
    // Dialog units depend on the font, so the font must be set first.
    const CDialogEinheiten dlu(font());
    setFixedSize(dlu.Groesse(186, 95));

    auto* titel = new QLabel(QStringLiteral("BELVAR_VAMO Software"), this);
    titel->setAlignment(Qt::AlignCenter);
    titel->setGeometry(dlu.Rechteck(7, 12, 172, 12));

    m_pText = new QLabel(this);
    m_pText->setObjectName(QStringLiteral("1267"));
    m_pText->setGeometry(dlu.Rechteck(7, 44, 172, 10));

    m_pBalken = new QProgressBar(this);
    m_pBalken->setObjectName(QStringLiteral("1266"));
    m_pBalken->setTextVisible(false);
    m_pBalken->setRange(0, 100);
    m_pBalken->setValue(0);
    m_pBalken->setGeometry(dlu.Rechteck(7, 60, 172, 12));

    if (const QScreen* bildschirm = QGuiApplication::primaryScreen())
        move(bildschirm->availableGeometry().center() - rect().center());
}

void CSplashWnd::SetzeText(const QString& text)
{
    m_pText->setText(text);
    Zeichne();
}

void CSplashWnd::SetzeBereich(int nVon, int nBis)
{
    m_pBalken->setRange(nVon, nBis);
    Zeichne();
}

// QProgressBar ignores values outside its range, so the range comes first: with 0 to 100, a
// position of 120 leaves the bar unchanged.
void CSplashWnd::SetzePosition(int nPosition)
{
    m_pBalken->setValue(nPosition);
    Zeichne();
}

void CSplashWnd::Zeichne()
{
    if (!isVisible())
        return;
    repaint();
    // User input stays queued, but timers and posted events do run here, so their handlers can be
    // entered in the middle of a caller's loading step.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
