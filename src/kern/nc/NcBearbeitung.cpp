// The machining blocks of one element: its NC parameters turned into NC words.

#include "kern/nc/NcProgramm.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "plattform/Format.h"

#include <array>
#include <optional>

namespace {

constexpr short kNrDoppelt = 71;

// Codes whose values are collected until a point or an arc is complete. Bit i of the collect
// flags belongs to slot i.
enum : unsigned {
    PUNKT_X = 0x01, PUNKT_Y = 0x02, PUNKT_Z = 0x04,
    BOGEN_X = 0x08, BOGEN_Y = 0x10, BOGEN_Z = 0x20,
    MITTE_I = 0x40, MITTE_J = 0x80, MITTE_K = 0x100,
    RICHTUNG = 0x200,
};
constexpr unsigned PUNKT = PUNKT_X | PUNKT_Y | PUNKT_Z;
constexpr std::array<unsigned, 3> kBogenSaetze = {
    RICHTUNG | BOGEN_X | BOGEN_Y | MITTE_I | MITTE_J,
    RICHTUNG | BOGEN_X | BOGEN_Z | MITTE_I | MITTE_K,
    RICHTUNG | BOGEN_Y | BOGEN_Z | MITTE_J | MITTE_K,
};

struct SSammelcode {
    short nCode;
    unsigned nFlag;
    int nOrtDoppelt; // error location when the flag is already set
};
constexpr std::array<SSammelcode, 14> kSammelcodes = {{
    {1005, PUNKT_X, 15003}, {1006, PUNKT_Y, 15004}, {1007, PUNKT_Z, 15005},
    {1008, MITTE_I, 15009}, {1009, MITTE_J, 15010}, {1010, MITTE_K, 15011},
    {1011, RICHTUNG, 15012},
    {1012, BOGEN_X, 15006}, {1013, BOGEN_Y, 15007}, {1014, BOGEN_Z, 15008},
    {1019, 0x400, 15033}, {1020, 0x800, 15034}, {1021, 0x1000, 15035}, {1022, 0x2000, 15035},
}};

const SSammelcode* Sammelcode(short nCode)
{
    for (const SSammelcode& s : kSammelcodes)
        if (s.nCode == nCode)
            return &s;
    return nullptr;
}

int Bit(unsigned nFlag)
{
    int i = 0;
    while ((nFlag >> i) != 1u)
        ++i;
    return i;
}

// Whether an arc written in the element's side frame turns the other way on the machine.
std::optional<bool> Gespiegelt(short nSeite, short nDrehung)
{
    switch (nSeite) {
    case 1: case 4: case 5: return nDrehung == 1 || nDrehung == 3;
    case 2: case 6: return nDrehung == 0 || nDrehung == 2;
    default: return std::nullopt;
    }
}

// A subprogram call is one block: a line break or a byte the NC cannot take would break it.
bool IstNcText(const std::string& s)
{
    for (const unsigned char c : s)
        if (c < 0x20 || c >= 0x7F)
            return false;
    return true;
}

} // namespace

short CNcProgramm::ErzeugeBearbeitung(const CBasisEintrag& element)
{
    Satz(" M08");

    unsigned nFlags = 0;
    std::array<double, 10> adWert{};
    int nG = 2;
    bool bMFunktion = false;
    int nMFunktion = 0;

    for (const CParameterEintrag& par : element.m_aNcParameter) {
        if (par.m_nArt != 2 && par.m_nArt != 3 && par.m_nArt != 4)
            return Fehler(15001, 6);
        double dWert = par.m_dWert;
        if (par.m_nAchsCode == 20)
            dWert += PlatzX(element);
        const short nCode = par.m_nQuellIndex;

        if (nCode < 1000) {
            SatzF(" R%d=%.3f", nCode, dWert);
        } else if (nCode > 1022) {
            return Fehler(15014, 70);
        } else if (const SSammelcode* pSammel = Sammelcode(nCode)) {
            if (pSammel->nFlag == RICHTUNG && dWert != 2.0 && dWert != 3.0) {
                // Only the two arc directions count; anything else is left out.
            } else {
                if ((nFlags & pSammel->nFlag) != 0)
                    return Fehler(pSammel->nOrtDoppelt, kNrDoppelt);
                if (pSammel->nFlag == RICHTUNG) {
                    const auto bGespiegelt = Gespiegelt(element.m_nSeite, element.m_nDrehung);
                    if (!bGespiegelt)
                        return Fehler(15013, 20);
                    nG = dWert == 2.0 ? 2 : 3;
                    if (*bGespiegelt)
                        nG = 5 - nG;
                }
                nFlags |= pSammel->nFlag;
                if (pSammel->nFlag <= RICHTUNG)
                    adWert[static_cast<std::size_t>(Bit(pSammel->nFlag))] = dWert;
            }
        } else {
            switch (nCode) {
            case 1001:
                m_dVorschub = dWert;
                SatzF(" F%.1f", dWert);
                break;
            case 1002: SatzF(" X%.3f", dWert); break;
            case 1003: SatzF(" Y%.3f", dWert); break;
            case 1004: SatzF(" Z%.3f", dWert); break;
            case 1015:
                if (dWert >= 100.0) {
                    if (bMFunktion)
                        return Fehler(15002, kNrDoppelt);
                    bMFunktion = true;
                    // Numbers of 100 and more are never written; no cast of a huge value.
                    nMFunktion = dWert - 100.0 < 100.0 ? static_cast<int>(dWert - 100.0) : 100;
                }
                break;
            case 1016: SatzF(" A%.3f", dWert); break;
            case 1017: SatzF(" B%.3f", dWert); break;
            case 1018: SatzF(" C%.3f", dWert); break;
            default: break; // 1000: the speed goes with the transition
            }
        }

        if ((nFlags & PUNKT) == PUNKT) {
            SatzF(" X%.3f Y%.3f Z%.3f", adWert[0], adWert[1], adWert[2]);
            nFlags = 0;
        }
        for (const unsigned nSatz : kBogenSaetze) {
            if ((nFlags & nSatz) != nSatz)
                continue;
            std::string rumpf = plattform::Formatiere(" G%d", nG);
            static constexpr std::array<std::pair<unsigned, const char*>, 6> kWoerter = {{
                {BOGEN_X, " X%.3f"}, {BOGEN_Y, " Y%.3f"}, {BOGEN_Z, " Z%.3f"},
                {MITTE_I, " I%.3f"}, {MITTE_J, " J%.3f"}, {MITTE_K, " K%.3f"},
            }};
            for (const auto& [nFlag, format] : kWoerter)
                if ((nFlags & nFlag) != 0)
                    plattform::FormatiereAn(rumpf, format, adWert[static_cast<std::size_t>(Bit(nFlag))]);
            Satz(rumpf);
            Satz(" G01");
            nFlags = 0;
            break;
        }
    }

    const std::string& strUnterprogramm = *element.m_pstrNcUnterprogramm;
    if (!strUnterprogramm.empty()) {
        if (!IstNcText(strUnterprogramm))
            return Fehler(15036, 70);
        Satz(" " + strUnterprogramm);
    }
    Satz(" M09");
    if (bMFunktion && nMFunktion < 100)
        SatzF(" M%d", nMFunktion);
    return 0;
}
