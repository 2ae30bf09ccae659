#pragma once
// The editable value table of the macro value-table editor: column 0 holds the row labels,
// columns 1 and 2 the value and its description, edited in place cell by cell with Tab, Enter,
// Down and Up walking through the value columns.

#include <QString>
#include <QTreeWidget>

#include <functional>

class QLineEdit;

class CTabellenEintragListe : public QTreeWidget {
    Q_OBJECT
public:
    // texte gives string 32910 ("Bezeichnung") for the width of the description column.
    explicit CTabellenEintragListe(QWidget* parent = nullptr,
                                   std::function<QString(int)> texte = {});

    void StarteEdit();
    void BeendeEdit();

    // Cell rectangle of row r, column c in viewport coordinates.
    QRect ZellRechteck(int nZeile, int nSpalte) const;
    QLineEdit* EditZelle() const { return m_editZelle; }

    int m_nAktZeile = 0;
    int m_nAktSpalte = 0;
    QString m_strAlt;
    bool m_bGeaendert = false;
    bool m_bEditAktiv = false;
    bool m_bEditierbar = false;   // set by the owner
    int m_nSpalten = 0;           // set by the owner

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    void PasseSpaltenAn();
    void MausAuf(const QPoint& ort);
    // The keys of the table, for the list and its edit alike; true when consumed.
    bool Taste(QKeyEvent* event);

    QLineEdit* m_editZelle = nullptr;
    std::function<QString(int)> m_texte;
    bool m_bBeendet = false;  // guards against the edit's focus loss while it is being closed
};
