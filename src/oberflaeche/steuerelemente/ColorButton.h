#pragma once
// Button that shows a colour inside a bevelled frame; pressed it sinks by one ring.

#include <QColor>
#include <QPushButton>

class CColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit CColorButton(QWidget* parent = nullptr);

    // Takes the place of control nID of the parent (same geometry, caption, id and layout
    // position), so that this object draws it; false when the parent has no such control.
    bool Anbinden(unsigned nID, QWidget* parent);
    // Stores the fill colour without repainting; callers update the button.
    void SetzeFarbe(const QColor& farbe)
    {
        if (farbe != m_clrFuellung)
            m_clrFuellung = farbe;
    }
    QColor GetColor() const { return m_clrFuellung; }

    QColor m_clrFuellung{255, 0, 0};
    QColor m_clrSchrift{1, 1, 1};
    int m_nTiefe = 2;   // bevel depth: positive raised, negative sunken

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawItem(QPainter& p);
    void Zeichne(QPainter& p, int nTiefe);
    static void ZeichneRahmen(QPainter& p, QRect& r, int nTiefe);
};
