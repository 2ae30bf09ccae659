#pragma once
// Text widths of a Qt font for the core's text shortening.

#include "kern/eingaben/KurzText.h"

#include <QFontMetrics>
#include <QString>

class CQtZeichenMetrik : public IZeichenMetrik {
public:
    explicit CQtZeichenMetrik(const QFontMetrics& fm) : m_fm(fm) {}
    int Breite(const std::string& text) const override
    {
        return m_fm.horizontalAdvance(QString::fromStdString(text));
    }

private:
    QFontMetrics m_fm;
};

