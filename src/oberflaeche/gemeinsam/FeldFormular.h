#pragma once
// The rows of a page or dialog built from its field table: label, edit or check box (object
// name = control id) and unit. Moves the values in and out; a refused text is reported with
// the generic message and the focus goes back to its edit.

#include "kern/bildschirme/Feld.h"

#include <QGridLayout>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

class CFeldFormular {
public:
    using TextSuche = std::function<QString(int)>;

    // Builds the rows into the grid of the owner, from row nErsteZeile on.
    CFeldFormular(QWidget& besitzer, QGridLayout& gitter, std::vector<SFeld> felder,
                  TextSuche texte = {}, int nErsteZeile = 0);

    void Zeige(const std::vector<double>& werte);
    // Reads and checks every field in order; false at the first refused one (message shown,
    // focus back), and werte is then unchanged.
    bool Lese(std::vector<double>& werte);

    QWidget* Steuerelement(int nId) const;
    QLabel* Beschriftung(int nId) const;
    QLabel* Einheit(int nId) const;
    // Every edit and check box, in the order of the rows (the page's tab order).
    std::vector<QWidget*> Steuerelemente() const;
    // Read-only walk of a locked page: edits read-only, check boxes disabled. Fields that are
    // always disabled stay so.
    void SetzeNurLesen(bool bNurLesen);
    // Hides a row's control, label and unit.
    void Verstecke(int nId);
    const std::vector<SFeld>& Felder() const { return m_aFelder; }

private:
    struct SZeile {
        QWidget* steuerelement = nullptr;
        QLabel* beschriftung = nullptr;
        QLabel* einheit = nullptr;
    };
    QWidget& m_besitzer;
    std::vector<SFeld> m_aFelder;
    std::vector<SZeile> m_aZeilen;
    TextSuche m_texte;
};

QString Qt8(const std::string& s);
