/*
 * Builds a fixed-size modal box with one masked input and puts the checker it was given behind OK.
 * A refused entry brings a message and leaves the box open, while an accepted one ends it with the
 * accepted result. Ending it either way passes through done, which empties the input before the
 * base class closes the dialog.
 */
#include "oberflaeche/bildschirme/verwaltung/PasswortDialog.h"

#include "fendra/DialogEinheiten.h"
#include "kern/eingaben/PasswortPruefer.h"
#include "oberflaeche/gemeinsam/DialogKnoepfe.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

CPasswortDialog::CPasswortDialog(IPasswortPruefer* pruefer, TextSuche texte, QWidget* parent)
    : QDialog(parent), m_pPruefer(pruefer), m_texte(std::move(texte))
{
    setObjectName(QStringLiteral("227"));
    setWindowTitle(QStringLiteral("Passwort"));
    setModal(true);
    const CDialogEinheiten dlu(font());
    setFixedSize(dlu.Groesse(160, 62));
    auto* text = new QLabel(QStringLiteral("Passwort eingeben"), this);
    text->setGeometry(dlu.Rechteck(7, 8, 146, 10));
    m_pEingabe = new QLineEdit(this);
    m_pEingabe->setObjectName(QString::number(IDC_PASSWORT));
    m_pEingabe->setEchoMode(QLineEdit::Password);
    m_pEingabe->setGeometry(dlu.Rechteck(7, 20, 146, 12));
    const SDialogKnoepfe k = ErzeugeDialogKnoepfe(*this);
    k.pOk->setGeometry(dlu.Rechteck(30, 40, 50, 14));
    k.pAbbrechen->setGeometry(dlu.Rechteck(86, 40, 50, 14));
    m_pEingabe->setFocus();
}

// The input is a child widget that the base class deletes later, so it still exists here.
CPasswortDialog::~CPasswortDialog() { m_pEingabe->clear(); }

void CPasswortDialog::accept()
{
    // The checker gets a view into this byte copy, so the copy may be overwritten only after the
    // check has returned.
    QByteArray eingabe = m_pEingabe->text().toUtf8();
    const bool bRichtig =
        m_pPruefer && m_pPruefer->Pruefe(std::string_view(eingabe.constData(), eingabe.size()));
    eingabe.fill('\0');
    if (!bRichtig) {
        // The edit is emptied: its placeholder characters cannot be read and corrected, so
        // the operator types the password anew.
        m_pEingabe->clear();
        // The fixed German text stands in when there is no lookup function or it yields nothing.
        QString t = m_texte ? m_texte(IDS_FALSCHES_PASSWORT) : QString();
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Kerv"),
                        t.isEmpty() ? QStringLiteral("falsches Passwort") : t, QMessageBox::Ok, this);
        box.exec();
        m_pEingabe->setFocus();
        return;
    }
    QDialog::accept();
}

void CPasswortDialog::done(int r)
{
    m_pEingabe->clear();
    QDialog::done(r);
}
