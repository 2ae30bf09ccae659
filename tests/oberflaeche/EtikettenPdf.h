#pragma once
// Labels printed into a PDF file, read back: the number of pages, and what a bar-code reader
// (pdftoppm renders the page, zbarimg reads it) finds on one page.

#include "plattform/AtomareDatei.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

inline std::size_t PdfSeiten(const QString& pdf)
{
    const std::string inhalt = plattform::LeseDateiBytes(pdf.toStdString()).value_or("");
    std::size_t n = 0;
    for (auto i = inhalt.find("/Type /Page"); i != std::string::npos; i = inhalt.find("/Type /Page", i + 1))
        n += inhalt.compare(i, 12, "/Type /Pages") != 0;
    return n;
}

// The bar code on page nSeite of the PDF; png is the picture's path without ".png".
inline QString LiesBarCode(const QString& pdf, int nSeite, const QString& png)
{
    const QString seite = QString::number(nSeite);
    if (QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("300"),
                                                        QStringLiteral("-f"), seite, QStringLiteral("-l"), seite,
                                                        QStringLiteral("-singlefile"), pdf, png}) != 0)
        return QStringLiteral("<pdftoppm>");
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), png + QStringLiteral(".png")});
    zbar.waitForFinished(30000);
    return QString::fromLatin1(zbar.readAllStandardOutput()).trimmed();
}
