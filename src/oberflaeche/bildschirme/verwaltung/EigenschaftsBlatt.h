#pragma once
// A modal property sheet: pages on tabs, "OK" and "Abbrechen", no apply and no help button.
// Leaving a page or pressing OK runs the page's exchange first; a refused field keeps the
// sheet on that page. Ctrl+PgDn and Ctrl+Tab go to the next page, Ctrl+PgUp and
// Ctrl+Shift+Tab to the one before.

#include <QDialog>

#include <vector>

class CFeldSeite;
class QTabWidget;

class CEigenschaftsBlatt : public QDialog {
    Q_OBJECT
public:
    explicit CEigenschaftsBlatt(const QString& titel, QWidget* parent = nullptr);
    // A page with a field table takes part in the exchange; any other page is only shown.
    void FuegeSeiteHinzu(QWidget* seite);
    QTabWidget* Reiter() const { return m_pReiter; }

    void accept() override;
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;

private:
    bool Wechsle(int nNeu);
    bool UebernehmeAktuelle();

    QTabWidget* m_pReiter;
};
