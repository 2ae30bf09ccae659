/*
 * Moves values between Qt edit fields and dialog members and applies the input rules on saving.
 * The flag m_bSaveAndValidate picks the direction: when set, text goes into the member and the
 * rules run; when clear, the member goes into the edit. A name check belongs directly after the
 * exchange of its own field, because on loading it acts on whichever control was exchanged last.
 * Refused input goes through Melde, and its result decides whether the routine returns false.
 */
#include "oberflaeche/steuerelemente/QtCustomDDX.h"

#include <QLineEdit>

namespace {

// Matches the Qt class, a base class of it, or the object name. A null dialog also counts as no
// match; both callers turn false into success, so a check used in the wrong dialog logs a warning
// but does not stop the exchange.
bool IstDialog(const CDatenAustausch* pDX, const char* klasse)
{
    const QWidget* d = pDX->Dialog();
    if (d && (d->inherits(klasse) || d->objectName() == QLatin1String(klasse)))
        return true;
    qWarning("%s check called from another dialog", klasse);
    return false;
}

// Load direction: limit the edit just exchanged. Save direction: apply the rule.
bool PruefeName(CDatenAustausch* pDX, const QString& strWert, int nMaxZeichen,
                CPruefErgebnis (*pruefe)(std::string_view))
{
    if (!pDX->m_bSaveAndValidate) {
        // If the last control was no edit, there is nothing to limit and loading still succeeds.
        // QLineEdit cuts text that is already longer than the new limit.
        if (pDX->LetztesIstEdit())
            if (auto* edit = qobject_cast<QLineEdit*>(pDX->LetztesSteuerelement()))
                edit->setMaxLength(nMaxZeichen);
        return true;
    }
    return pDX->Melde(pruefe(strWert.toStdString()));
}

template <typename T>
bool TextGenau(CDatenAustausch* pDX, int nID, T& wert, int nStellen)
{
    QLineEdit* edit = pDX->PrepareEditCtrl(nID);
    if (!edit)
        return false;
    if (!pDX->m_bSaveAndValidate) {
        edit->setText(QString::fromStdString(FormatiereGenau(double(wert), nStellen)));
        return true;
    }
    double gelesen = 0;
    // The number is read into a local first, so refused text leaves the member at its old value.
    if (!pDX->Melde(PruefeTextGenau(edit->text().toStdString(), gelesen)))
        return false;
    wert = T(gelesen);
    return true;
}

} // namespace

bool DDX_Text(CDatenAustausch* pDX, int nID, QString& strWert)
{
    QLineEdit* edit = pDX->PrepareEditCtrl(nID);
    if (!edit)
        return false;
    if (pDX->m_bSaveAndValidate)
        strWert = edit->text();
    else
        edit->setText(strWert);
    return true;
}

bool DDX_TextGenau(CDatenAustausch* pDX, int nID, double& dWert, int nStellen)
{
    return TextGenau(pDX, nID, dWert, nStellen);
}

bool DDX_TextGenau(CDatenAustausch* pDX, int nID, float& fWert, int nStellen)
{
    return TextGenau(pDX, nID, fWert, nStellen);
}

bool DDX_Double3(CDatenAustausch* pDX, int nID, double& dWert)
{
    return DDX_TextGenau(pDX, nID, dWert, 3);
}

bool DDX_Double1(CDatenAustausch* pDX, int nID, double& dWert)
{
    return DDX_TextGenau(pDX, nID, dWert, 1);
}

bool DDV_BgKennung(CDatenAustausch* pDX, const QString& strWert)
{
    return PruefeName(pDX, strWert, kMaxZeichenBgKennung, PruefeBgKennung);
}

bool DDV_Tabellenindex(CDatenAustausch* pDX, const QString& strWert)
{
    return PruefeName(pDX, strWert, kMaxZeichenTabellenindex, PruefeTabellenindex);
}

bool DDV_Profilnummer(CDatenAustausch* pDX, const QString& strWert)
{
    return PruefeName(pDX, strWert, kMaxZeichenProfilnummer, PruefeProfilnummer);
}

bool DDV_Jobname(CDatenAustausch* pDX, const QString& strWert)
{
    return PruefeName(pDX, strWert, kMaxZeichenJobname, PruefeJobname);
}

bool DDV_MaxZeichen40(CDatenAustausch* pDX, const QString& strWert)
{
    return PruefeName(pDX, strWert, kMaxZeichen40, PruefeMaxZeichen40);
}

bool DDV_Gewindeparameter(CDatenAustausch* pDX, int nID, double dWert, short nMaterial,
                          const QString& strGewinde)
{
    // The direction is tested first, so loading neither runs the rule nor logs the dialog warning.
    if (!pDX->m_bSaveAndValidate || !IstDialog(pDX, "CWzBohrparameterDialog"))
        return true;
    return pDX->Melde(PruefeGewindeparameter(nID, dWert, nMaterial, strGewinde.toStdString()));
}

bool DDV_WzDaten(CDatenAustausch* pDX, int nID, double dWert, const CWzDatenGrenzen& grenzen)
{
    if (!pDX->m_bSaveAndValidate || !IstDialog(pDX, "CWzDialog"))
        return true;
    return pDX->Melde(PruefeWzDaten(nID, dWert, grenzen));
}
