#pragma once
// The job code of an evaluation: what the macro evaluation and the interpreters it runs may
// do. It travels as an int through the interpreters and is shown as "Auftrag= %XH" when it is
// none of the macro evaluation's codes 8-11.

enum EAuswertungsAuftrag : int {
    AUFTRAG_VOLL = 8,           // full evaluation; what every caller passes
    AUFTRAG_EINGESCHRAENKT = 9, // jumps, ending statements and tool parameters are errors (106);
                                // base elements run only as graphic elements, with code 12
    AUFTRAG_NUR_GRAFIK = 10,    // base elements run only as graphic elements, with code 11
    AUFTRAG_GRAFIK = 11,        // as 10; to the graphic-element interpreter: placed with the
                                // profile's side offsets
    AUFTRAG_GRAFIK_OHNE_VERSATZ = 12, // to the graphic-element interpreter: without them
};
