#pragma once
// The name dialog's data exchange without a window: the caller's routines move the text of the
// edit field into the name and check it, as the platform's data exchange routines do.

#include "fendra/FendraExport.h"

#include <functional>
#include <string>

// One exchange between the dialog's edit field and the name.
class FENDRA_EXPORT CDateiNameAustausch {
public:
    CDateiNameAustausch(bool bSpeichern, std::string& strFeld) : m_bSaveAndValidate(bSpeichern), m_strFeld(strFeld) {}

    // A check calls Fail() on a bad name after it has told the operator; the dialog stays open.
    void Fail() { m_bFehlgeschlagen = true; }
    bool Fehlgeschlagen() const { return m_bFehlgeschlagen; }

    const bool m_bSaveAndValidate; // true: field to name (OK); false: name to field (opening)
    std::string& m_strFeld;        // the text of the edit field 1010

private:
    bool m_bFehlgeschlagen = false;
};

// The caller's check of the name: reports a bad name and calls Fail().
using PFN_DATEINAME_PRUEFEN = std::function<void(CDateiNameAustausch* pDX, const std::string& strName)>;
// The caller's move of the text between control and name; DDX_Text does the plain move.
using PFN_DATEINAME_AUSTAUSCH = std::function<void(CDateiNameAustausch* pDX, int nId, std::string& strName)>;

// The plain move of the text between the field and the name.
FENDRA_EXPORT void DDX_Text(CDateiNameAustausch* pDX, int nId, std::string& strName);

// The dialog's DoDataExchange: the exchange of field 1010 with the name, then the check of the
// name. True when it went through; after a failed check on OK the name holds the text that was
// rejected.
FENDRA_EXPORT bool TauscheDateiNameAus(bool bSpeichern, std::string& strFeld, std::string& strName,
                                       const PFN_DATEINAME_AUSTAUSCH& austausch, const PFN_DATEINAME_PRUEFEN& pruefen);
