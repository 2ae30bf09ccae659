#pragma once
// One geometry call of a base entry: its type code 1 to 13 and its parameters G0, G1, ... in
// absolute coordinates, made by a "Graphikelementaufruf" statement.

#include "kern/datenmodell/ParameterEintrag.h"

class CBasisEintrag;

class CGraphikelementAufruf {
public:
    int m_nTyp = 0;
    CParameterArray m_aParameter;
    // The entry that holds the call; a copied entry points its calls at itself.
    CBasisEintrag* m_pBasisEintrag = nullptr;
};
