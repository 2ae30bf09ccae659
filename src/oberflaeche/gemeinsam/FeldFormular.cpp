/*
 * Turns a table of fields into rows of controls and carries the values between them and a vector
 * of doubles. Field, row and value belong together by their index, so the rows are built once in
 * the constructor and neither list is reordered afterwards. Zeige fills the controls, Lese takes
 * them back, and the lookups find a row by its control id. The controls are children of the owner,
 * which deletes them.
 */
#include "oberflaeche/gemeinsam/FeldFormular.h"

#include "oberflaeche/steuerelemente/DatenAustausch.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

QString Qt8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

CFeldFormular::CFeldFormular(QWidget& besitzer, QGridLayout& gitter, std::vector<SFeld> felder,
                             TextSuche texte, int nErsteZeile)
    : m_besitzer(besitzer), m_aFelder(std::move(felder)), m_texte(std::move(texte))
{
    int nZeile = nErsteZeile;
    for (const auto& f : m_aFelder) {
        SZeile z;
        // A check box carries its own text across all three columns; label and unit stay null, and
        // Beschriftung and Einheit return null for it.
        if (f.art == EFeldArt::Schalter) {
            auto* c = new QCheckBox(Qt8(f.strText), &besitzer);
            z.steuerelement = c;
            gitter.addWidget(c, nZeile, 0, 1, 3);
        } else {
            z.beschriftung = new QLabel(Qt8(f.strText), &besitzer);
            auto* e = new QLineEdit(&besitzer);
            e->setAlignment(Qt::AlignRight);
            e->setMaximumWidth(110);
            z.steuerelement = e;
            z.beschriftung->setBuddy(e);
            gitter.addWidget(z.beschriftung, nZeile, 0);
            gitter.addWidget(e, nZeile, 1);
            if (!f.strEinheit.empty()) {
                z.einheit = new QLabel(Qt8(f.strEinheit), &besitzer);
                gitter.addWidget(z.einheit, nZeile, 2);
            }
        }
        z.steuerelement->setObjectName(QString::number(f.nId));
        z.steuerelement->setEnabled(!f.bGesperrt);
        m_aZeilen.push_back(z);
        ++nZeile;
    }
}

void CFeldFormular::Zeige(const std::vector<double>& werte)
{
    // Stops at the shorter of the two lists; fields without a value keep what they show.
    for (std::size_t i = 0; i < m_aFelder.size() && i < werte.size(); ++i) {
        if (auto* c = qobject_cast<QCheckBox*>(m_aZeilen[i].steuerelement))
            c->setChecked(werte[i] != 0.0);
        else if (auto* e = qobject_cast<QLineEdit*>(m_aZeilen[i].steuerelement))
            e->setText(Qt8(FeldText(m_aFelder[i], werte[i])));
    }
}

// Everything is gathered in a copy that replaces werte only after the check has passed. The copy
// gets one entry per field, whatever length werte had.
bool CFeldFormular::Lese(std::vector<double>& werte)
{
    std::vector<std::string> texte;
    std::vector<double> neu = werte;
    neu.resize(m_aFelder.size());
    for (std::size_t i = 0; i < m_aFelder.size(); ++i) {
        if (auto* c = qobject_cast<QCheckBox*>(m_aZeilen[i].steuerelement)) {
            neu[i] = c->isChecked() ? 1.0 : 0.0;
            // An empty text holds the check box's place, so that the index of a text stays that of
            // its field.
            texte.emplace_back();
        } else {
            texte.push_back(qobject_cast<QLineEdit*>(m_aZeilen[i].steuerelement)->text().toStdString());
        }
    }
    const auto fehler = LeseFelder(m_aFelder, texte, neu);
    // A negative index means that no field was refused.
    if (fehler.nIndex >= 0) {
        CDatenAustausch dx(&m_besitzer, true, m_texte);
        dx.PrepareCtrl(m_aFelder[static_cast<std::size_t>(fehler.nIndex)].nId);
        dx.Melde(fehler.ergebnis);
        return false;
    }
    werte = std::move(neu);
    return true;
}

// Gives the first field with this id, or null if there is none.
QWidget* CFeldFormular::Steuerelement(int nId) const
{
    for (std::size_t i = 0; i < m_aFelder.size(); ++i)
        if (m_aFelder[i].nId == nId)
            return m_aZeilen[i].steuerelement;
    return nullptr;
}

QLabel* CFeldFormular::Beschriftung(int nId) const
{
    for (std::size_t i = 0; i < m_aFelder.size(); ++i)
        if (m_aFelder[i].nId == nId)
            return m_aZeilen[i].beschriftung;
    return nullptr;
}

QLabel* CFeldFormular::Einheit(int nId) const
{
    for (std::size_t i = 0; i < m_aFelder.size(); ++i)
        if (m_aFelder[i].nId == nId)
            return m_aZeilen[i].einheit;
    return nullptr;
}

std::vector<QWidget*> CFeldFormular::Steuerelemente() const
{
    std::vector<QWidget*> v;
    for (const auto& z : m_aZeilen)
        v.push_back(z.steuerelement);
    return v;
}

void CFeldFormular::SetzeNurLesen(bool bNurLesen)
{
    for (std::size_t i = 0; i < m_aFelder.size(); ++i) {
        // Skipped in both directions, so unlocking the page does not enable a field that its table
        // locks.
        if (m_aFelder[i].bGesperrt)
            continue;
        QWidget* w = m_aZeilen[i].steuerelement;
        // A read-only edit can still be focused and its text copied; a check box has no such state
        // and is disabled instead.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setReadOnly(bNurLesen);
        else
            w->setEnabled(!bNurLesen);
    }
}

// Hides every row with this id. Lese still reads a hidden control, so its value stays in the
// result.
void CFeldFormular::Verstecke(int nId)
{
    for (std::size_t i = 0; i < m_aFelder.size(); ++i) {
        if (m_aFelder[i].nId != nId)
            continue;
        for (QWidget* w : {static_cast<QWidget*>(m_aZeilen[i].steuerelement),
                           static_cast<QWidget*>(m_aZeilen[i].beschriftung),
                           static_cast<QWidget*>(m_aZeilen[i].einheit)})
            if (w)
                w->hide();
    }
}
