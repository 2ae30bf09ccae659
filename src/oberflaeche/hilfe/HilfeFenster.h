#pragma once
// The help window: shows one page of the installation's help folder, links between pages
// work, a page's anchor is scrolled to.

#include <QWidget>

#include <filesystem>
#include <string>

class QTextBrowser;

class CHilfeFenster : public QWidget {
    Q_OBJECT
public:
    explicit CHilfeFenster(QWidget* parent = nullptr);

    void Zeige(const std::filesystem::path& datei, const std::string& strAnker);
    QTextBrowser& Browser() const { return *m_pBrowser; }
    // The page shown, without anchor.
    std::filesystem::path Seite() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QTextBrowser* m_pBrowser;
};
