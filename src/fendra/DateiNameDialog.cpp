/*
 * Lays out the dialog and passes the name through the caller's routines twice: from name to field
 * in the constructor, from field to name in accept(). Both passes use a local string, since the
 * exchange knows no widgets.
 */
#include "fendra/DateiNameDialog.h"

#include "fendra/DialogEinheiten.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDateiNameDialog::CDateiNameDialog(PFN_DATEINAME_PRUEFEN pfnPruefen, PFN_DATEINAME_AUSTAUSCH pfnAustausch,
                                   std::string strBeschriftung, std::string strName, QWidget* parent)
    : QDialog(parent), m_strName(std::move(strName)), m_strBeschriftung(std::move(strBeschriftung)),
      m_pfnPruefen(std::move(pfnPruefen)), m_pfnAustausch(std::move(pfnAustausch))
{
    setObjectName(QStringLiteral("208"));
    // No caption: the frame shows no title.
    setWindowTitle(QString());
    // Positions and sizes are converted with the dialog's font, so the layout scales with it.
    const CDialogEinheiten du(font());
    setFixedSize(du.Groesse(124, 58));
    auto* beschriftung = new QLabel(QString::fromStdString(m_strBeschriftung), this);
    beschriftung->setObjectName(QStringLiteral("1011"));
    beschriftung->setGeometry(du.Rechteck(10, 7, 40, 8));
    m_pFeld = new QLineEdit(this);
    m_pFeld->setObjectName(QStringLiteral("1010"));
    m_pFeld->setGeometry(du.Rechteck(65, 5, 50, 12));
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(du.Rechteck(10, 37, 40, 14));
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(tr("Cancel"), this);
    abbrechen->setObjectName(QStringLiteral("2"));
    abbrechen->setGeometry(du.Rechteck(70, 37, 40, 14));
    // Goes to the accept() of this class, so that the check runs before the dialog closes.
    connect(ok, &QPushButton::clicked, this, &CDateiNameDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    std::string feld;
    // The check routine runs here too, with m_bSaveAndValidate false. Its result is not used: the
    // dialog opens either way.
    TauscheDateiNameAus(false, feld, m_strName, m_pfnAustausch, m_pfnPruefen);
    m_pFeld->setText(QString::fromStdString(feld));
    m_pFeld->selectAll();
    m_pFeld->setFocus();
}

CDateiNameDialog::~CDateiNameDialog() = default;

void CDateiNameDialog::accept()
{
    std::string feld = m_pFeld->text().toStdString();
    // Returning before QDialog::accept() keeps the dialog open with the operator's text still in
    // the field.
    if (!TauscheDateiNameAus(true, feld, m_strName, m_pfnAustausch, m_pfnPruefen))
        return;
    QDialog::accept();
}
