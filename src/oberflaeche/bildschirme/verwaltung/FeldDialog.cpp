#include "oberflaeche/bildschirme/verwaltung/FeldDialog.h"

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
    m_pFormular = std::make_unique<CFeldFormular>(*this, *gitter, std::move(felder), m_texte);
    m_pFormular->Zeige(m_aWerte);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    auto* ok = new QPushButton(strOk, this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(strAbbrechen, this);
    abbrechen->setObjectName(QStringLiteral("2"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    aussen->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

CFeldDialog::~CFeldDialog() = default;

void CFeldDialog::accept()
{
    std::vector<double> werte = m_aWerte;
    if (!m_pFormular->Lese(werte) || !Pruefe(werte))
        return;
    m_aWerte = std::move(werte);
    Schreibe(m_aWerte);
    QDialog::accept();
}
