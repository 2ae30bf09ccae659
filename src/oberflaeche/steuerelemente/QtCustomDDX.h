#pragma once
// The dialogs' own exchange and validation routines on Qt controls. The rules live in
// kern/eingaben/CustomDDX.h; these routines move the text, show the refused check's message
// and fail the exchange. Each returns false when the exchange failed.

#include "oberflaeche/steuerelemente/DatenAustausch.h"

class QString;

// Text of an edit field to and from a string member, as the class library's DDX_Text.
bool DDX_Text(CDatenAustausch* pDX, int nID, QString& strWert);

// Decimal of fixed precision: shown with trailing zeros removed, read with the locale-free
// number rules. Works on a double or on a single-precision member.
bool DDX_TextGenau(CDatenAustausch* pDX, int nID, double& dWert, int nStellen);
bool DDX_TextGenau(CDatenAustausch* pDX, int nID, float& fWert, int nStellen);
bool DDX_Double3(CDatenAustausch* pDX, int nID, double& dWert);
bool DDX_Double1(CDatenAustausch* pDX, int nID, double& dWert);

// Name checks; in the load direction they limit the last exchanged edit field to their
// maximum length. DDV_BgKennung and DDV_Profilnummer also serve as the check function of the
// one-field name dialog.
bool DDV_BgKennung(CDatenAustausch* pDX, const QString& strWert);
bool DDV_Tabellenindex(CDatenAustausch* pDX, const QString& strWert);
bool DDV_Profilnummer(CDatenAustausch* pDX, const QString& strWert);
bool DDV_Jobname(CDatenAustausch* pDX, const QString& strWert);
bool DDV_MaxZeichen40(CDatenAustausch* pDX, const QString& strWert);

// Only for the thread-parameter dialog ("CWzBohrparameterDialog") and the tool dialog
// ("CWzDialog"), recognised by class or object name; from any other dialog they do nothing.
bool DDV_Gewindeparameter(CDatenAustausch* pDX, int nID, double dWert, short nMaterial,
                          const QString& strGewinde);
bool DDV_WzDaten(CDatenAustausch* pDX, int nID, double dWert, const CWzDatenGrenzen& grenzen);
