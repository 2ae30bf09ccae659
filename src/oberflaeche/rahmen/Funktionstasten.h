#pragma once
// The bar of twelve function keys at the bottom of the main window. Each key shows its
// two-line caption in its image; a key press and a click give the same command.

#include "kern/rahmen/FunktionstastenBelegung.h"

#include <QFont>
#include <QToolBar>

#include <functional>
#include <string>
#include <vector>

class QToolButton;

class CFunktionstasten : public QToolBar {
    Q_OBJECT
public:
    // texte: the caption of a text number, empty when there is none.
    CFunktionstasten(short nAnzahlTasten, std::function<std::string(int)> texte,
                     QWidget* parent = nullptr);

    short SetzeTaste(short nTaste, unsigned nBefehl, int nTextId);
    void LoescheTasten();
    unsigned GibBefehl(int nTaste) const { return m_belegung.GibBefehl(nTaste); }
    // WM_FUNKTIONSTASTE: a keystroke of F1..F12 from the keyboard filter.
    void OnFunktionstaste(int nVk, bool bWiederholung, bool bLoslassen);
    // Shows keys whose command the active screen cannot handle disabled.
    void SetzeBefehlsPruefung(std::function<bool(unsigned)> pruefung);
    void AktualisiereZustand();

    const CFunktionstastenBelegung& Belegung() const { return m_belegung; }
    QToolButton* Knopf(int nTaste) const;
    // The image of a key as drawn (for tests and screenshots).
    QPixmap Bild(int nTaste) const;
    const QFont& Schrift() const { return m_fontTasten; }

signals:
    // Posted: the receiver runs after the key's own handling has returned.
    void Befehl(unsigned nBefehl);

private:
    void ZeichneTaste(int nTaste);
    void Sende(unsigned nBefehl);

    CFunktionstastenBelegung m_belegung;
    std::function<std::string(int)> m_texte;
    std::function<bool(unsigned)> m_pruefung;
    QFont m_fontTasten;
    std::vector<QToolButton*> m_apKnoepfe;
    std::vector<QPixmap> m_aBilder;
};
