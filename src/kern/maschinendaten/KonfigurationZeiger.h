#pragma once
// The pointers through which the rest of the program reaches the configuration. The program
// context owns this record; the configuration document fills it when it loads and clears it
// when it is destroyed. Readers never free what it points to.

#include <vector>

class CAufspannplatzVerwaltung;
class CSpannbockVerwaltung;
class CSpannbockDaten;
class CZedivorevDaten;
class CZedivorevDatenTyp;
class CProgrammeinstellungen;

struct CKonfigurationZeiger {
    CAufspannplatzVerwaltung* g_pAufspannplatzVerwaltung = nullptr;
    CSpannbockVerwaltung* pSpannbockVerwaltung = nullptr;
    std::vector<CSpannbockDaten>* g_pSpannbockDatenArray = nullptr;
    CZedivorevDaten* g_pZedivorevDaten = nullptr;
    CZedivorevDatenTyp* g_pZedivorevDatenTyp = nullptr;
    CProgrammeinstellungen* g_pProgrammeinstellungen = nullptr;
};
