#pragma once
// The clamping-place dialog (template 188 "Aufspannposition"): what is set up on one place,
// with the profile sketch against its stop. Controls carry their ids as object names.

#include "kern/bildschirme/produktion/BearbeitungModell.h"

#include <QDialog>


class CBgDaten;

class CAufspannplatzDialog : public QDialog {
    Q_OBJECT
public:
    CAufspannplatzDialog(const CBgDaten& bg, QWidget* parent);
    // WM_AUFSPANNPOSITION_SCHLIESSEN: closes the dialog as confirmed.
    void Schliessen() { accept(); }
    const SAufspannplatzTexte& Texte() const { return m_texte; }

private:
    SAufspannplatzTexte m_texte;
};

// The sketch of a pass as an image (form rows and dialog).
class QImage;
QImage Skizze(const CBgDaten& bg, bool bDialog);
