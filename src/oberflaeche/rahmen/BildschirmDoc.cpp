/*
 * Opening a document here only records its path and succeeds.
 */
#include "oberflaeche/rahmen/BildschirmDoc.h"

bool CBildschirmDoc::OnOpenDocument(const std::string& strPfad)
{
    SetPathName(strPfad);
    return true;
}
