#pragma once
// The name dialog (template 208): one edit field with a label in front; the caller's routines
// move the text into the name and check it, so a bad name keeps the dialog open.

#include "fendra/DateiNameAustausch.h"
#include "fendra/FendraExport.h"

#include <QDialog>

class QLabel;
class QLineEdit;

class FENDRA_EXPORT CDateiNameDialog : public QDialog {
    Q_OBJECT
public:
    CDateiNameDialog(PFN_DATEINAME_PRUEFEN pfnPruefen, PFN_DATEINAME_AUSTAUSCH pfnAustausch, std::string strBeschriftung,
                     std::string strName, QWidget* parent = nullptr);
    ~CDateiNameDialog() override;

    // The initial text on entry, the accepted text after OK; after a rejected OK the rejected
    // text; Cancel leaves it.
    std::string m_strName;

    void accept() override;

private:
    std::string m_strBeschriftung;
    PFN_DATEINAME_PRUEFEN m_pfnPruefen;
    PFN_DATEINAME_AUSTAUSCH m_pfnAustausch;
    QLineEdit* m_pFeld = nullptr;
};
