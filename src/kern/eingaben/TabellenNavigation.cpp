/*
 * Steps a cell through the table column by column and finds the column under an x position.
 */
#include "kern/eingaben/TabellenNavigation.h"

CZelle NaechsteZelle(CZelle z, int nZeilen, int nSpalten)
{
    ++z.m_nZeile;
    if (z.m_nZeile >= nZeilen) {
        z.m_nZeile = 0;
        ++z.m_nSpalte;
    }
    // With 3 rows and 4 columns, row 2 of column 3 leads to row 0 of column 1.
    if (z.m_nSpalte >= nSpalten)
        z.m_nSpalte = 1;
    return z;
}

CZelle VorherigeZelle(CZelle z, int nZeilen, int nSpalten)
{
    --z.m_nZeile;
    if (z.m_nZeile < 0) {
        z.m_nZeile = nZeilen > 0 ? nZeilen - 1 : 0;
        --z.m_nSpalte;
    }
    if (z.m_nSpalte < 1)
        z.m_nSpalte = nSpalten - 1;
    return z;
}

int SpalteBeiX(const std::vector<int>& breiten, int x)
{
    int rechts = 0;
    for (std::size_t i = 0; i < breiten.size(); ++i) {
        rechts += breiten[i];
        // An edge belongs to the column on its left: for widths 50 and 30, x = 50 gives 0 and 51
        // gives 1.
        if (rechts >= x)
            return int(i);
    }
    return -1;
}
