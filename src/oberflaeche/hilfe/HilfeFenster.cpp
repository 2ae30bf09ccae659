#include "oberflaeche/hilfe/HilfeFenster.h"

#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

CHilfeFenster::CHilfeFenster(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("CHilfeFenster"));
    m_pBrowser = new QTextBrowser(this);
    m_pBrowser->setObjectName(QStringLiteral("HilfeSeite"));
    // Pages link only to each other; nothing outside the help folder is fetched or opened.
    m_pBrowser->setOpenExternalLinks(false);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_pBrowser);
    resize(640, 480);
}

void CHilfeFenster::keyPressEvent(QKeyEvent* e)
{
    // Escape closes the help window, as it closes a dialog.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void CHilfeFenster::Zeige(const std::filesystem::path& datei, const std::string& strAnker)
{
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(datei.string()));
    if (!strAnker.empty())
        url.setFragment(QString::fromStdString(strAnker));
    m_pBrowser->setSource(url);
    setWindowTitle(m_pBrowser->documentTitle());
    show();
    raise();
    activateWindow();
}

std::filesystem::path CHilfeFenster::Seite() const
{
    return m_pBrowser->source().toLocalFile().toStdString();
}
