#pragma once
// Faults that a test or the operator's script switches on; each one is used up after its count
// of occurrences (a negative count means: every time).

#include "Steuerzeichen.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace maschinensimulator {

enum class EFehler {
    KeinDle,              // the partner's STX gets no answer
    SpaetesDle,           // nWert ms before the DLE that answers STX
    KeineQuittung,        // a received block is neither acknowledged nor refused
    SpaeteQuittung,       // nWert ms before the DLE that acknowledges a received block
    NakImBlock,           // NAK after nWert received data characters
    Auflegen,             // the line breaks for nWert ms after nNach characters of the next
                          // received block: nothing is answered, what arrives meanwhile is lost
    FalscheBcc,           // our next block carries a wrong BCC
    Zeichenpause,         // pause of nWert ms after nNach data characters of our next block
    Startkonflikt,        // the partner's STX is answered with STX and, nWert ms later, DLE
                          // (we give way)
    Reaktionsfehler,      // our next reaction telegram is abBytes (4 bytes)
    KeineReaktion,        // the next received telegram gets neither reaction nor answer
    KeineAntwort,         // the next NC job gets its reaction but no answer
    NcFehler,             // the next job whose name starts with strText is answered with its
                          // error variant carrying the NC error number nWert
    FalscheAntwort,       // the next NC answer gets the job name strText instead
    UeberlangerBlock,     // our next block is filled up to nWert data bytes
    Rk512Wortzahl,        // the word count of our next telegram is off by nWert
    As512Laenge,          // the length field of our next NC answer is nWert
    FeindlicherName,      // the next fetched program text starts with '%' + strText + LF
    KeinLebenszeichen,    // the PLC stops echoing the life-sign bits (until the faults are cleared)
};

struct SFehler {
    EFehler eArt = EFehler::KeinDle;
    int nWert = 0;
    int nNach = 0;
    std::string strText{};
    Bytes abBytes{};
    int nAnzahl = 1;
};

class CFehlerplan {
public:
    void Setze(SFehler fehler);
    void Loesche();
    // Takes one occurrence of a fault of this kind, if one is switched on.
    std::optional<SFehler> Nimm(EFehler eArt);
    // The next occurrence of a fault of this kind, left in the plan.
    std::optional<SFehler> Sieh(EFehler eArt) const;
    // For NcFehler: only a fault whose prefix the job name starts with.
    std::optional<SFehler> NimmNcFehler(const std::string& strAuftrag);
    bool Aktiv(EFehler eArt) const;

private:
    std::optional<SFehler> NimmWenn(EFehler eArt, const std::string* pAuftrag);

    mutable std::mutex m_mutex;
    std::vector<SFehler> m_aFehler;
};

} // namespace maschinensimulator
