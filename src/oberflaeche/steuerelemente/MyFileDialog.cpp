/*
 * Extends Qt's file dialog by working on its inner widgets, found by object name. The constructor
 * parses the type entries, preselects one and presets the name; a later type change by the user
 * runs OnTypeChange, which rewrites the name and keeps index and default suffix in step. The
 * folder browser uses a plain QFileDialog with an added label, filled by OrdnerAuswahlProc as the
 * selection moves.
 */
#include "oberflaeche/steuerelemente/MyFileDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
const char* const kNamensfeld = "fileNameEdit";
const char* const kTypfeld = "fileTypeCombo";
const char* const kOrdnerStatus = "OrdnerStatus";
} // namespace

CMyFileDialog::CMyFileDialog(bool bOeffnen, const QString& strEintraege,
                             const QString& strAnfangsName, QFileDialog::Options optionen,
                             const QString& strFilter, QWidget* parent)
    : QFileDialog(parent, QString(), QString(), strFilter)
{
    // The native dialog has no Qt child widgets, so the lookups by name would find nothing.
    setOptions(optionen | QFileDialog::DontUseNativeDialog);
    setAcceptMode(bOeffnen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    m_aEintraege = LeseFilterEintraege(strEintraege.toStdString());
    QStringList filter;
    for (const auto& e : m_aEintraege)
        filter << QString::fromStdString(e.m_strBeschreibung);
    setNameFilters(filter);

    const std::string anfang = strAnfangsName.toStdString();
    SetzeFilterIndex(FilterIndexFuerName(m_aEintraege, anfang));
    if (QLineEdit* name = findChild<QLineEdit*>(kNamensfeld))
        name->setText(QString::fromStdString(AnfangsName(m_aEintraege, anfang)));
    connect(this, &QFileDialog::filterSelected, this, [this] { OnTypeChange(); });
}

void CMyFileDialog::SetzeFilterIndex(int nIndex)
{
    // Numbers outside 1 to the entry count leave the current choice as it is; with an empty list
    // that is every number.
    if (nIndex < 1 || nIndex > int(m_aEintraege.size()))
        return;
    m_nFilterIndex = nIndex;
    const auto& e = m_aEintraege[std::size_t(nIndex - 1)];
    selectNameFilter(QString::fromStdString(e.m_strBeschreibung));
    // A name typed without extension gets the one of the chosen type.
    setDefaultSuffix(QString::fromStdString(e.m_strErweiterung).mid(1));
}

QString CMyFileDialog::Dateiname() const
{
    const QLineEdit* name = findChild<QLineEdit*>(kNamensfeld);
    return name ? name->text() : QString();
}

void CMyFileDialog::OnTypeChange()
{
    auto* name = findChild<QLineEdit*>(kNamensfeld);
    auto* typ = findChild<QComboBox*>(kTypfeld);
    if (!name || !typ)
        return;
    name->setText(QString::fromStdString(
        NameNachTypwechsel(name->text().toStdString(), typ->currentText().toStdString())));
    // The box counts from 0 and the index from 1. No current entry is -1, becomes 0 and fails the
    // range check. The filter is already selected here, so only index and suffix follow.
    const int index = typ->currentIndex() + 1;
    if (index >= 1 && index <= int(m_aEintraege.size())) {
        m_nFilterIndex = index;
        setDefaultSuffix(QString::fromStdString(m_aEintraege[std::size_t(index - 1)]
                                                    .m_strErweiterung).mid(1));
    }
}

int OrdnerAuswahlProc(QFileDialog* pBrowser, const QString& strAuswahl)
{
    if (auto* status = pBrowser->findChild<QLabel*>(kOrdnerStatus)) {
        const QFileInfo info(strAuswahl);
        // An empty or relative path clears the label, so no outdated folder stays visible.
        status->setText(!strAuswahl.isEmpty() && info.isAbsolute()
                            ? QDir::toNativeSeparators(info.absoluteFilePath())
                            : QString());
    }
    return 0;
}

QString WaehleOrdner(QWidget* parent, const QString& strTitel, const QString& strStart)
{
    QFileDialog browser(parent, strTitel, strStart);
    browser.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    browser.setFileMode(QFileDialog::Directory);
    auto* status = new QLabel(&browser);
    // OrdnerAuswahlProc finds the label by this name.
    status->setObjectName(kOrdnerStatus);
    if (auto* raster = qobject_cast<QGridLayout*>(browser.layout()))
        raster->addWidget(status, raster->rowCount(), 0, 1, raster->columnCount());
    // The lambda may hold a reference because the connection ends with browser itself.
    QObject::connect(&browser, &QFileDialog::currentChanged, &browser,
                     [&browser](const QString& pfad) { OrdnerAuswahlProc(&browser, pfad); });
    if (browser.exec() != QDialog::Accepted || browser.selectedFiles().isEmpty())
        return {};
    return browser.selectedFiles().front();
}
