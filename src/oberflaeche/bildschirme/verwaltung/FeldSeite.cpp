/*
 * Shows a field table as a page and reads it back on request; it writes no records itself but
 * hands its values out through Werte(). With a password checker the page starts read-only, and its
 * button leads through the password dialog to Entsperre().
 */
#include "oberflaeche/bildschirme/verwaltung/FeldSeite.h"

#include "oberflaeche/bildschirme/verwaltung/PasswortDialog.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

CFeldSeite::CFeldSeite(int nDialog, const QString& titel, std::vector<SFeld> felder,
                       std::vector<double> werte, CFeldFormular::TextSuche texte,
                       IPasswortPruefer* pruefer, QWidget* parent)
    : QWidget(parent), m_aWerte(std::move(werte)), m_texte(std::move(texte)), m_pPruefer(pruefer)
{
    setObjectName(QString::number(nDialog));
    setWindowTitle(titel);
    auto* aussen = new QVBoxLayout(this);
    m_pGitter = new QGridLayout;
    aussen->addLayout(m_pGitter);
    m_pFormular = std::make_unique<CFeldFormular>(*this, *m_pGitter, std::move(felder), m_texte);
    m_pFormular->Zeige(m_aWerte);
    if (pruefer) {
        m_pAendern = new QPushButton(QStringLiteral("&ändern"), this);
        m_pAendern->setObjectName(QString::number(IDC_AENDERN));
        // Inside a dialog a push button is an auto-default one, and Enter in a field could then
        // press it.
        m_pAendern->setAutoDefault(false);
        aussen->addWidget(m_pAendern, 0, Qt::AlignRight);
        connect(m_pAendern, &QPushButton::clicked, this, [this] { OnAendern(); });
        // Locked when the page opens: read-only along the whole tab walk.
        m_pFormular->SetzeNurLesen(true);
        m_bGesperrt = true;
    }
    aussen->addStretch(1);
}

CFeldSeite::~CFeldSeite() = default;

bool CFeldSeite::Uebernehme() { return m_pFormular->Lese(m_aWerte); }

void CFeldSeite::OnAendern()
{
    CPasswortDialog dlg(m_pPruefer, m_texte, this);
    if (dlg.exec() == QDialog::Accepted)
        Entsperre();
}

// Unlocking lasts as long as the page lives, since m_bGesperrt is not set again after the
// constructor.
void CFeldSeite::Entsperre()
{
    m_pFormular->SetzeNurLesen(false);
    m_bGesperrt = false;
}
