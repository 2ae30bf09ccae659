#pragma once
// The machine occupancy views: the form of the set-up places (template 160) with a "Position"
// button per row, and the graphic of the machine table. Both show what the core's occupancy
// model computes from the program's places and clamps; the graphic also prints the set-up sheet.

#include "kern/bildschirme/produktion/ZedivorevBelegungModell.h"

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QPainter;
class QPushButton;
class QPrinter;

class CZedivorevBelegungListeView : public QWidget {
    Q_OBJECT
public:
    // daten: what the program holds now; position: the "Position" button of a set-up place.
    CZedivorevBelegungListeView(std::function<CBelegungDaten()> daten, std::function<void(short)> position,
                                QWidget* parent);
    // Fills the rows from the places (OnDraw's filling).
    void Aktualisiere();
    // The place index of each row, -1 empty.
    const std::array<short, 4>& Plaetze() const { return m_anPlatz; }
    // The form as the set-up sheet prints it, scaled by k.
    void Drucke(QPainter& p, double k);

private:
    struct SZeile {
        QPushButton* pKnopf;
        std::array<QLabel*, 8> apFelder; // place, Soll, Ist, name, length, info, profile, variant
        QLabel* pSkizze;
    };
    std::function<CBelegungDaten()> m_daten;
    std::array<SZeile, 4> m_aZeilen{};
    std::array<short, 4> m_anPlatz{-1, -1, -1, -1};
};

class CZedivorevBelegungGraphikView : public QWidget {
    Q_OBJECT
public:
    CZedivorevBelegungGraphikView(std::function<CBelegungDaten()> daten, double dLogischerBereich, QWidget* parent);
    // The set-up sheet: this graphic, the form below it, a frame and the clamp table.
    void DruckeRuestblatt(QPrinter& drucker, CZedivorevBelegungListeView* pListe);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Zeichne(QPainter& p, const SBelegungMassstab& m, int w, int h, bool bDrucken);

    std::function<CBelegungDaten()> m_daten;
    double m_dLogischerBereich;
};
