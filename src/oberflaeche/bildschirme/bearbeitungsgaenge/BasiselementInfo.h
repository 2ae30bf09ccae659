#pragma once
// The base-element information sheet as a pane: the page "Daten Basiselement" with every datum
// of the document's current element and, when wanted, the page "Liste Basiselemente" with all
// elements (control 1574). The rules are CBasiselementInfoModell's; the host gives its
// document through IBasiselementDokument and hears of the operator's choice, the Left/Right
// steps and the double click through the callbacks. Any screen can embed it.

#include "kern/anwendung/WzTypNamen.h"
#include "kern/bildschirme/bearbeitungsgaenge/BasiselementInfoModell.h"

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QScrollArea;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class CBasiselementInfo : public QWidget {
    Q_OBJECT
public:
    // ppWzDaten: where the program keeps the tool table (null: none); text: the string table.
    CBasiselementInfo(IBasiselementDokument& dok, bool bMitListe, std::function<QString(int)> text,
                      CWzDatenArray* const* ppWzDaten, CWzTypNamen namen, QWidget* parent);

    // Another view changed the current element: the list selects its row (once it was shown),
    // else the data page shows it.
    void Aktualisiere();
    // The document's element set changed: once the list page was shown, the document rebuilds
    // its array and the list refills; before that nothing changes.
    void ElementlisteNeu();

    // The operator chose another element in the list.
    std::function<void()> m_Gewaehlt;
    // Left (-1) or Right (+1) in the list, once per key press, posted.
    std::function<void(int nSchritt)> m_Schritt;
    // Double click in the list: the item data of the row.
    std::function<void(int nDaten)> m_Editieren;

    QTabWidget& Blatt() const { return *m_pBlatt; }
    QTreeWidget* Liste() const { return m_pListe; }
    bool ListeErzeugt() const { return m_bListeErzeugt; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ZeigeElement();
    void ZeigeElemente();
    void SeiteGewechselt(int nSeite);
    void Spaltenbreiten();

    IBasiselementDokument& m_dok;
    bool m_bMitListe;
    std::function<QString(int)> m_text;
    CWzDatenArray* const* m_ppWzDaten;
    CWzTypNamen m_namen;

    QTabWidget* m_pBlatt = nullptr;
    QScrollArea* m_pDatenSeite = nullptr;
    QTreeWidget* m_pListe = nullptr;
    std::array<QLabel*, 11> m_aFelder{}; // element, description, six range values, three tool values
    std::array<std::array<QLabel*, 4>, CBasiselementInfoModell::MAX_PARAMETERZEILEN> m_aZeilen{};
    // The list page's window exists once it was first shown; it refills when this is set.
    bool m_bListeErzeugt = false;
    bool m_bNeuFuellen = true;
    bool m_bFuellen = false;
};
