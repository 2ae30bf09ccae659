// Expressions and assignments of the definition language per second, on lines as base-element
// files write them: positions from the call's parameters, conditions, angles and depths.
#include "kern/datenmodell/ParameterTabelle.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct SBankTabelle {
    SBankTabelle()
    {
        auto fuelle = [](CParameterArray& a, std::size_t n, short nArt) {
            a.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                a[i].m_dWert = 10.0 + static_cast<double>(i) * 2.5;
                a[i].m_nArt = nArt;
            }
        };
        fuelle(m_W, 20, 2);
        fuelle(m_T, 12, 2);
        fuelle(m_P, 13, 2);
        fuelle(m_U, 12, 2);
        fuelle(m_V, 8, 2);
        fuelle(m_G, 16, 4);
        fuelle(m_E, 9, 2);
        m_T[5].m_nArt = 3; // an angle among the call's parameters
        m_tabelle.SetzeArray(CParameterTabelle::W, &m_W);
        m_tabelle.SetzeArray(CParameterTabelle::T, &m_T);
        m_tabelle.SetzeArray(CParameterTabelle::P, &m_P);
        m_tabelle.SetzeArray(CParameterTabelle::U, &m_U);
        m_tabelle.SetzeArray(CParameterTabelle::V, &m_V);
        m_tabelle.SetzeArray(CParameterTabelle::G, &m_G);
        m_tabelle.SetzeArray(CParameterTabelle::E, &m_E);
    }
    CParameterArray m_W, m_T, m_P, m_U, m_V, m_G, m_E;
    CParameterTabelle m_tabelle;
};

struct SAusdruck {
    const char* text;
    short nArt;
};

const SAusdruck AUSDRUECKE[] = {
    {"T0", 2},
    {"T1+T3/2", 2},
    {"T2-W3-2.5", 2},
    {"(T0-2*W1)/2", 2},
    {"T4>0?T4:W2", 2},
    {"T6*cos T5", 2},
    {"T7*sin T5", 2},
    {"ars(T1/(T1+T2))", 3},
    {"P3-T0-T8", 2},
    {"T9<=W4", 4},
};

} // namespace

static void BM_BerechneAusdruck(benchmark::State& state)
{
    SBankTabelle bank;
    CQEXFehlerInfo fehler;
    const std::string zeile;
    for (auto _ : state) {
        for (const auto& a : AUSDRUECKE) {
            CParameterEintrag ergebnis;
            ergebnis.m_nArt = a.nArt;
            std::string_view text(a.text);
            if (CParameterEintrag::BerechneAusdruck(text, ergebnis, bank.m_tabelle, 0, 0, zeile,
                                                    fehler, nullptr) != 0) {
                state.SkipWithError(a.text);
                return;
            }
            benchmark::DoNotOptimize(ergebnis.m_dWert);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(AUSDRUECKE)));
}
BENCHMARK(BM_BerechneAusdruck);

static void BM_LeseParameterZuweisung(benchmark::State& state)
{
    SBankTabelle bank;
    CQEXFehlerInfo fehler;
    const std::vector<std::string> zeilen = {
        "Parameter Zuweisung:Startpunkt X:X-Relativ:2:U0=T0",
        "Parameter Zuweisung:Startpunkt Y:Y-Relativ:2:U1=T1+T3/2",
        "Parameter Zuweisung:Tiefe:Z-Minus-Relativ:2:U2=T2-W3-2.5",
        "Parameter Zuweisung:Winkel:keine Achszuordnung:3:U3=T5",
        "Parameter Zuweisung:Laenge:X-Relativ:2:V0=T4>0?T4:W2",
        "Parameter Zuweisung:Zustellung:Z-Inkremental-Relativ:2:U4+=(T0-2*W1)/2",
    };
    for (auto _ : state) {
        for (const auto& zeile : zeilen) {
            CParameterEintrag laeufer;
            if (laeufer.LeseParameterZuweisung(zeile, bank.m_tabelle, 0, fehler, true, false,
                                               nullptr) != 0) {
                state.SkipWithError(zeile.c_str());
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(zeilen.size()));
}
BENCHMARK(BM_LeseParameterZuweisung);
