#pragma once
// The 2D drawing windows of machining passes. CBgGraphikView keeps the drawing in a cached
// picture and draws the cross-hair and the rubber band over it (the same picture as an XOR
// overlay, which Qt does not have); the interaction is CBgGraphikModell's. CBgDatenGraphikView
// is the editor's bottom pane over CBgDatenGraphikModell, with the blinking selection;
// CBgDebugGraphikView the test display's plan of the machine table over CBgDebugGraphikModell.

#include "kern/bildschirme/bearbeitungsgaenge/BgDatenGraphikModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDebugGraphikModell.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

struct CBgDatenDokument;
class CWzDatenArray;

class CBgGraphikView : public QWidget, protected IBgGraphikOberflaeche {
    Q_OBJECT
public:
    CBgGraphikView(CBgGraphikModell& modell, QWidget* parent);

    // Pane nPane of the status bar, and the texts of the string table.
    std::function<void(int nPane, const QString& text)> m_Statuszeile;
    std::function<QString(int nText)> m_Text;

    // The cached picture (what the window shows without cross-hair and band).
    const QImage& Bild() const { return m_Bild; }
    // Draws the picture anew at the next paint.
    void Neuzeichnen() override;

protected:
    // The content in the window's size, over a black background.
    virtual void ZeichneInhalt(plattform::CGeraetekontext& dc) = 0;
    void BildAktualisieren();

    plattform::CRect Client() const override;
    void SetzeCursorPosition(plattform::CPoint p) override;
    void SetzePfeilcursor(bool bPfeil) override;
    void Statuszeile(int nText) override;

    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

    CBgGraphikModell& m_Basis;
    QImage m_Bild;
    bool m_bBildAlt = true;
};

class CBgDatenGraphikView final : public CBgGraphikView {
    Q_OBJECT
public:
    CBgDatenGraphikView(CBgDatenDokument& dok, const CWzDatenArray* pWzDaten, double dEinheitenProPixel,
                        double dEinheitenProMm, double dLogischerBereich, QWidget* parent);

    CBgDatenGraphikModell& Modell() { return m_Modell; }
    // The document changed: lay the drawing out again (OnUpdate).
    void Aktualisiere();
    // Totalbild / Vollbild: the whole drawing again.
    void ZeigeAlles();
    // One blink step over the cached picture.
    void BlinkSchritt();

    // The readout texts (the cursor-position dialog when open, and status pane 1).
    std::function<void(const std::string& x, const std::string& y)> m_Position;
    // A double click made another base entry current.
    std::function<void()> m_Gewaehlt;

protected:
    void ZeichneInhalt(plattform::CGeraetekontext& dc) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    SBgZeichenStand Stand() const;

    CBgDatenDokument& m_Dok;
    const CWzDatenArray* m_pWzDaten;
    CBgDatenGraphikModell m_Modell;
    QTimer m_Blinker;
};

class CBgDebugGraphikView final : public CBgGraphikView {
    Q_OBJECT
public:
    CBgDebugGraphikView(const CKonfigurationZeiger& zeiger, CWzDatenArray* const& ppWzDaten, CBgDebugModell& dok,
                        double dEinheitenProPixel, double dEinheitenProMm, double dLogischerBereich, QWidget* parent);

    CBgDebugGraphikModell& Modell() { return m_Modell; }
    // The document changed: draw again.
    void Aktualisiere() { Neuzeichnen(); }
    // Vollbild: the whole plan again.
    void ZeigeAlles();

    // A double click made another element current.
    std::function<void()> m_Gewaehlt;

protected:
    void ZeichneInhalt(plattform::CGeraetekontext& dc) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    CBgDebugGraphikModell m_Modell;
};
