#pragma once
// Dialog layouts are given in dialog units; this turns them into pixels with the base unit of
// the dialog's font (a quarter of its average character width, an eighth of its height).

#include "fendra/FendraExport.h"

#include <QFont>
#include <QRect>

class FENDRA_EXPORT CDialogEinheiten {
public:
    explicit CDialogEinheiten(const QFont& schrift);

    int X(int nDlu) const;
    int Y(int nDlu) const;
    QRect Rechteck(int x, int y, int cx, int cy) const;
    QSize Groesse(int cx, int cy) const;

private:
    double m_dBasisX;
    double m_dBasisY;
};
