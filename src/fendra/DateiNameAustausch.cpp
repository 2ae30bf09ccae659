#include "fendra/DateiNameAustausch.h"

void DDX_Text(CDateiNameAustausch* pDX, int /*nId*/, std::string& strName)
{
    if (pDX->m_bSaveAndValidate)
        strName = pDX->m_strFeld;
    else
        pDX->m_strFeld = strName;
}

bool TauscheDateiNameAus(bool bSpeichern, std::string& strFeld, std::string& strName,
                         const PFN_DATEINAME_AUSTAUSCH& austausch, const PFN_DATEINAME_PRUEFEN& pruefen)
{
    CDateiNameAustausch dx(bSpeichern, strFeld);
    if (austausch)
        austausch(&dx, 1010, strName);
    else
        DDX_Text(&dx, 1010, strName);
    if (dx.Fehlgeschlagen())
        return false;
    // Called in both directions, as a check routine of the platform is; it looks at
    // m_bSaveAndValidate itself.
    if (pruefen)
        pruefen(&dx, strName);
    return !dx.Fehlgeschlagen();
}
