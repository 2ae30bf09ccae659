#pragma once
// The copy dialog's file list: name, size and date of a directory's entries, directories first,
// with its directory stack; Enter or a double click on a directory goes into it.

#include "fendra/DateiListenInhalt.h"
#include "fendra/DateienKopieren.h"

#include <QTreeWidget>

class QLabel;

class CDateiListe : public QTreeWidget {
    Q_OBJECT
public:
    explicit CDateiListe(QWidget* parent = nullptr);

    // Lists the directory in the mode (1: own tables only), sorted; a directory that cannot
    // be read gives an empty list. The path display shows the stack's last element.
    void Fuelle(const std::string& strVerzeichnis, int nModus);

    // The selected entries in list order.
    std::vector<SKopierAuswahl> Auswahl() const;
    // The directory listed.
    const std::string& Verzeichnis() const { return m_astrPfad.Letztes(); }

    CPfadStapel m_astrPfad;
    std::string m_strFilter = "*.*";
    bool m_bVerzeichnisseAnzeigen = true;
    QLabel* m_pPfadAnzeige = nullptr;
    bool m_bPfadNachAuswahl = false;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void startDrag(Qt::DropActions aktionen) override;

private:
    bool BetreteAusgewaehlte();
    void ZeigePfadNachAuswahl();
    void ZeigePfad();
};
