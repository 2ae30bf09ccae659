/*
 * Builds a modal dialog from a field table and changes its values only in accept(), in the order
 * read, check, store, write, close.
 */
#include "oberflaeche/bildschirme/verwaltung/FeldDialog.h"

#include "oberflaeche/gemeinsam/DialogKnoepfe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CFeldDialog::CFeldDialog(int nDialog, const QString& titel, std::vector<SFeld> felder,
                         std::vector<double> werte, CFeldFormular::TextSuche texte,
                         QWidget* parent, const QString& strOk, const QString& strAbbrechen)
    : QDialog(parent), m_aWerte(std::move(werte)), m_texte(std::move(texte))
{
    setObjectName(QString::number(nDialog));
    setWindowTitle(titel);
    setModal(true);
    auto* aussen = new QVBoxLayout(this);
    auto* gitter = new QGridLayout;
    gitter->setVerticalSpacing(2);
    aussen->addLayout(gitter);
    // The parameter texte has been moved into m_texte and is empty by now, so the form gets the
    // member.
    m_pFormular = std::make_unique<CFeldFormular>(*this, *gitter, std::move(felder), m_texte);
    m_pFormular->Zeige(m_aWerte);
    aussen->addLayout(DialogKnopfZeile(*this, strOk, strAbbrechen));
}

CFeldDialog::~CFeldDialog() = default;

void CFeldDialog::accept()
{
    // Reads into a copy: a refused field or a false Pruefe() leaves m_aWerte, and with it Werte(),
    // as before.
    std::vector<double> werte = m_aWerte;
    if (!m_pFormular->Lese(werte) || !Pruefe(werte))
        return;
    m_aWerte = std::move(werte);
    Schreibe(m_aWerte);
    QDialog::accept();
}
