#pragma once
// The exchange object of a dialog's data exchange: one run moves values either from the members
// into the controls (load) or back with validation (save). A failed validation shows one
// message, puts the focus back on the control last exchanged and marks the run failed, so the
// dialog stays open.

#include "kern/eingaben/CustomDDX.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;

class CDatenAustausch {
public:
    // Text of a message by its number (the program's string table).
    using TextSuche = std::function<QString(int)>;
    // Shows a finished message text over the dialog; the default is a warning message box.
    using Anzeige = std::function<void(QWidget* dialog, const QString& text)>;

    CDatenAustausch(QWidget* pDialog, bool bSaveAndValidate, TextSuche texte = {},
                    Anzeige anzeige = {});

    QWidget* Dialog() const { return m_pDialog; }
    bool m_bSaveAndValidate;

    // The control with this id (its object name), remembered as the last exchanged one; null
    // when the dialog has none.
    QWidget* PrepareCtrl(int nID);
    QLineEdit* PrepareEditCtrl(int nID);
    QWidget* LetztesSteuerelement() const { return m_pLetztes; }
    bool LetztesIstEdit() const { return m_bLetztesIstEdit; }

    // Shows the message of a refused check and fails; returns the check's verdict.
    bool Melde(const CPruefErgebnis& ergebnis);
    // Puts the focus back on the last exchanged control and marks the run failed.
    void Fail();
    bool IstFehlgeschlagen() const { return m_bFehlgeschlagen; }

    // The text of message nMeldung with %1, %2, ... replaced by the arguments.
    QString MeldungsText(int nMeldung, const QStringList& argumente) const;

private:
    QPointer<QWidget> m_pDialog;
    QPointer<QWidget> m_pLetztes;
    bool m_bLetztesIstEdit = false;
    bool m_bFehlgeschlagen = false;
    TextSuche m_texte;
    Anzeige m_anzeige;
};
