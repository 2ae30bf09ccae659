/*
 * Resolves the controls of a dialog by number and reports refused input. PrepareCtrl or
 * PrepareEditCtrl has to run before a value is checked, because it records the control that Fail
 * later focuses. Melde turns a refused result into text through MeldungsText, shows it and then
 * calls Fail. The failed mark is never reset here, so an object serves one run.
 */
#include "oberflaeche/steuerelemente/DatenAustausch.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

namespace {

// Until the string table holds them, the generic prompts and the texts of the checks' own
// messages that no other text source carries.
QString EingebauterText(int nMeldung)
{
    switch (nMeldung) {
    case kMeldungZahlErwartet:
        return QStringLiteral("Bitte geben Sie eine Zahl ein.");
    case kMeldungGanzzahlErwartet:
        return QStringLiteral("Bitte geben Sie eine ganze Zahl ein.");
    case kMeldungGanzzahlZwischen:
        return QStringLiteral("Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.");
    case kMeldungZahlZwischen:
        return QStringLiteral("Bitte geben Sie eine Zahl zwischen %1 und %2 ein.");
    case kMeldungMaxZeichen:
        return QStringLiteral("Bitte geben Sie nicht mehr als %1 Zeichen ein.");
    case kMeldungGewindegroesse:
        return QStringLiteral("Diese Gewindegröße ist nicht zugelassen ! Zulässig sind M3, M4, "
                              "M5, M6, M8 und M10, bei Stahl nicht M3.");
    // An empty result makes MeldungsText fall back to the bare message number.
    default:
        return {};
    }
}

void ZeigeWarnung(QWidget* dialog, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, dialog);
    box.exec();
}

} // namespace

CDatenAustausch::CDatenAustausch(QWidget* pDialog, bool bSaveAndValidate, TextSuche texte,
                                 Anzeige anzeige)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDialog(pDialog), m_texte(std::move(texte)),
      m_anzeige(anzeige ? std::move(anzeige) : Anzeige(ZeigeWarnung))
{
}

QWidget* CDatenAustausch::PrepareCtrl(int nID)
{
    QWidget* w = m_pDialog ? m_pDialog->findChild<QWidget*>(QString::number(nID)) : nullptr;
    if (!w)
        qWarning("data exchange: control %d not found", nID);
    // Stored even when null, so a later Fail cannot focus a control from an earlier exchange.
    m_pLetztes = w;
    m_bLetztesIstEdit = false;
    return w;
}

QLineEdit* CDatenAustausch::PrepareEditCtrl(int nID)
{
    auto* edit = qobject_cast<QLineEdit*>(PrepareCtrl(nID));
    // Set after PrepareCtrl, which clears the flag. A control of another type gives null here but
    // stays remembered for the focus.
    m_bLetztesIstEdit = edit != nullptr;
    return edit;
}

QString CDatenAustausch::MeldungsText(int nMeldung, const QStringList& argumente) const
{
    QString vorlage = m_texte ? m_texte(nMeldung) : QString();
    if (vorlage.isEmpty())
        vorlage = EingebauterText(nMeldung);
    if (vorlage.isEmpty())
        vorlage = QStringLiteral("Meldung %1").arg(nMeldung);
    // One pass, so that an argument that itself holds "%2" stays as it is.
    QString text;
    // Placeholders have one digit: "%1 und %2" with 3 and 8 gives "3 und 8", while "%12" reads as
    // %1 followed by "2". A number without a matching argument stays in the text.
    for (qsizetype i = 0; i < vorlage.size(); ++i) {
        if (vorlage[i] == u'%' && i + 1 < vorlage.size() && vorlage[i + 1].isDigit()) {
            const int n = vorlage[i + 1].digitValue();
            if (n >= 1 && n <= argumente.size()) {
                text += argumente[n - 1];
                ++i;
                continue;
            }
        }
        text += vorlage[i];
    }
    return text;
}

bool CDatenAustausch::Melde(const CPruefErgebnis& ergebnis)
{
    if (ergebnis.m_bAkzeptiert)
        return true;
    QStringList argumente;
    for (const auto& a : ergebnis.m_aArgumente)
        argumente << QString::fromStdString(a);
    // The default box is modal and takes the focus, so Fail sets it only after the box has closed.
    m_anzeige(m_pDialog, MeldungsText(ergebnis.m_nMeldung, argumente));
    Fail();
    return false;
}

void CDatenAustausch::Fail()
{
    m_bFehlgeschlagen = true;
    if (!m_pLetztes)
        return;
    // The QPointer turns null if the control was destroyed meanwhile. Selecting the text lets the
    // next keystroke replace the refused entry.
    m_pLetztes->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(m_pLetztes.data()))
        edit->selectAll();
}
