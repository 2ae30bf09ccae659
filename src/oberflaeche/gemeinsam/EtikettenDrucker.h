#pragma once
// Labels on a QPrinter: a page of the layout's size per label, the fields as text boxes and
// the bar code (Interleaved 2 of 5 without check digit, from libzint's vectors); the print
// options as the print dialog, a progress dialog as the print box.

#include "kern/jobs/Etiketten.h"
#include "kern/jobs/EtikettenLayout.h"

#include <QPainter>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QProgressDialog;
class QWidget;

// Paints one label with its top left corner at the origin, nPunkteJeMm device units a
// millimetre; the fonts follow the painter's device.
void ZeichneEtikett(QPainter& p, const CEtikettenLayout& layout, const SEtikettWerte& werte, double dPunkteJeMm);

class CEtikettenDrucker final : public IEtikettenDrucker {
public:
    // optionen: the print options on the printer, true to print (null: QPrintDialog);
    // meldung: a message box of the printing.
    CEtikettenDrucker(QPrinter& drucker, QWidget* pEltern, QString strTitel,
                      std::function<void(const std::string&)> meldung,
                      std::function<bool(QPrinter&)> optionen = {});
    ~CEtikettenDrucker() override;

    int Beginne(const CEtikettenLayout& layout) override;
    bool Optionen() override;
    void BoxText(const std::string& strText, int nProzent) override;
    int Drucke(const SEtikettWerte& werte) override;
    void Ende() override;
    void Meldung(const std::string& strText) override { m_meldung(strText); }

    int Seiten() const { return m_nSeiten; }

private:
    QPrinter& m_drucker;
    QWidget* m_pEltern;
    QString m_strTitel;
    std::function<void(const std::string&)> m_meldung;
    std::function<bool(QPrinter&)> m_optionen;
    CEtikettenLayout m_layout;
    QPainter m_painter;
    std::unique_ptr<QProgressDialog> m_pBox;
    int m_nSeiten = 0;
};
