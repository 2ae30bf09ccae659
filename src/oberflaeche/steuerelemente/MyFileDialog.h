#pragma once
// File open/save dialog for a list of file types such as ".03 (*.03)": the type is preselected
// from the initial name, and choosing another type puts its extension on the typed name. It is
// Qt's own dialog, not the desktop's, so that the type change can be followed.

#include "kern/eingaben/DateiFilter.h"

#include <QFileDialog>
#include <QString>

#include <vector>

class CMyFileDialog : public QFileDialog {
    Q_OBJECT
public:
    // strEintraege: "|"-separated entries, each a description with its pattern in parentheses.
    // strFilter is the platform's own filter text; the entries replace it.
    CMyFileDialog(bool bOeffnen, const QString& strEintraege, const QString& strAnfangsName,
                  QFileDialog::Options optionen = {}, const QString& strFilter = {},
                  QWidget* parent = nullptr);

    // 1-based number of the chosen file type; callers may set it before running the dialog.
    int FilterIndex() const { return m_nFilterIndex; }
    void SetzeFilterIndex(int nIndex);

    // Name field and type box of the dialog.
    QString Dateiname() const;
    void OnTypeChange();

private:
    std::vector<CDateiFilterEintrag> m_aEintraege;
    int m_nFilterIndex = 1;
};

// Folder browser: a directory dialog whose status line shows the path of the folder under the
// selection; returns the chosen folder, empty when cancelled.
QString WaehleOrdner(QWidget* parent, const QString& strTitel, const QString& strStart);

// Status line of the folder browser: the file-system path of the selection (empty when it is
// none). Always 0.
int OrdnerAuswahlProc(QFileDialog* pBrowser, const QString& strAuswahl);
