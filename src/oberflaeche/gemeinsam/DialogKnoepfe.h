#pragma once
// OK and Cancel of a dialog as every dialog of the program has them: the control ids 1 and 2 as
// object names, OK the default button, accept and reject connected.

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

struct SDialogKnoepfe {
    QPushButton* pOk;
    QPushButton* pAbbrechen;
};
SDialogKnoepfe ErzeugeDialogKnoepfe(QDialog& dialog, const QString& strOk = QStringLiteral("OK"),
                                    const QString& strAbbrechen = QStringLiteral("Abbrechen"));
// The two right-aligned in a row for the dialog's layout.
QHBoxLayout* DialogKnopfZeile(QDialog& dialog, const QString& strOk = QStringLiteral("OK"),
                              const QString& strAbbrechen = QStringLiteral("Abbrechen"));
