#pragma once
// The start screen's document: no data of its own, never stored.

#include "oberflaeche/rahmen/BildschirmDoc.h"

class CStartDoc : public CBildschirmDoc {
    Q_OBJECT
public:
    using CBildschirmDoc::CBildschirmDoc;
};
