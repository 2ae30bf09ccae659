/*
 * Makes the two closing buttons as children of the dialog, which therefore deletes them, and wires
 * them to its accept and reject slots.
 */
#include "oberflaeche/gemeinsam/DialogKnoepfe.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

SDialogKnoepfe ErzeugeDialogKnoepfe(QDialog& dialog, const QString& strOk, const QString& strAbbrechen)
{
    auto* ok = new QPushButton(strOk, &dialog);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(strAbbrechen, &dialog);
    abbrechen->setObjectName(QStringLiteral("2"));
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(abbrechen, &QPushButton::clicked, &dialog, &QDialog::reject);
    return {ok, abbrechen};
}

QHBoxLayout* DialogKnopfZeile(QDialog& dialog, const QString& strOk, const QString& strAbbrechen)
{
    const SDialogKnoepfe k = ErzeugeDialogKnoepfe(dialog, strOk, strAbbrechen);
    // The row is made without a parent; the caller has to put it into the dialog's layout, which
    // then owns it.
    auto* zeile = new QHBoxLayout;
    zeile->addStretch(1);
    zeile->addWidget(k.pOk);
    zeile->addWidget(k.pAbbrechen);
    return zeile;
}
