/*
 * Answers each question from the program or its context, and gives a fixed substitute when the
 * program pointer is null. Most directories go through one helper that picks a member of
 * CVerzeichnisse, while two come from methods of the program itself. Results returned by value are
 * snapshots, whereas the references follow later changes in the context.
 */
#include "kern/bildschirme/BildschirmUmgebung.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/grafik/DxfZeichnung.h"

namespace umgebung {

namespace {

// The pointer to member selects which directory string is read, so the null check stands once for
// all callers.
std::filesystem::path Verzeichnis(const CProgramm* p, std::string CVerzeichnisse::*pVerzeichnis)
{
    return p ? std::filesystem::path(p->Kontext().m_Verzeichnisse.*pVerzeichnis) : std::filesystem::path();
}

} // namespace

std::filesystem::path KonfigurationVerzeichnis(const CProgramm* p)
{
    // Asked of the program itself, not read from m_Verzeichnisse like the directories that use the
    // helper.
    return p ? std::filesystem::path(p->KonfigurationVerzeichnis()) : std::filesystem::path();
}

std::filesystem::path InstallationsVerzeichnis(const CProgramm* p)
{
    return Verzeichnis(p, &CVerzeichnisse::g_strInstallationsVerzeichnis);
}

std::filesystem::path DxfSymbolVerzeichnis(const CProgramm* p)
{
    return Verzeichnis(p, &CVerzeichnisse::g_strDxfSymbolVerzeichnis);
}

std::filesystem::path DxfAnlagenVerzeichnis(const CProgramm* p)
{
    return Verzeichnis(p, &CVerzeichnisse::g_strDxfAnlagenVerzeichnis);
}

std::filesystem::path WerkzeugDxfVerzeichnis(const CProgramm* p)
{
    return Verzeichnis(p, &CVerzeichnisse::g_strWerkzeugDxfVerzeichnis);
}

std::filesystem::path EtikettenVerzeichnis(const CProgramm* p)
{
    return Verzeichnis(p, &CVerzeichnisse::g_strListLabelVerzeichnis);
}

std::filesystem::path FehlerprotokollVerzeichnis(const CProgramm* p)
{
    return Verzeichnis(p, &CVerzeichnisse::g_strFehlerprotokollVerzeichnis);
}

std::filesystem::path FehlertextVerzeichnis(const CProgramm* p)
{
    return p ? std::filesystem::path(p->FehlertextVerzeichnis()) : std::filesystem::path();
}

CWzTypNamen WzTypNamen(const CProgramm* p) { return p ? p->Kontext().g_astrWzTypName : WzTypNamenVorgabe(); }

const CZedivorevDatenTyp* MaschinenTyp(const CProgramm* p)
{
    // The pointer is returned by value, so a caller that keeps it does not notice a later change
    // of the member; ask again instead.
    return p ? p->Kontext().m_KonfigurationZeiger.g_pZedivorevDatenTyp : nullptr;
}

double LogischerBereich(const CProgramm* p)
{
    return p ? p->Kontext().g_dLogischerBereich : CDxfZeichnung::LOGISCHER_BEREICH;
}

CPlcDaten* Plc(CProgramm* p) { return p ? p->Kontext().g_PlcDaten.get() : nullptr; }

CWzDatenArray* const& WzDaten(CProgramm* p)
{
    // Static because a reference to it is returned. A plain nullptr in the conditional would make
    // the result a temporary, and the returned reference would dangle.
    static CWzDatenArray* const kKeine = nullptr;
    return p ? p->Kontext().g_pWzDatenArray : kKeine;
}

CAufspannplatzVerwaltung* const& Plaetze(CProgramm* p)
{
    static CAufspannplatzVerwaltung* const kKeine = nullptr;
    return p ? p->Kontext().m_KonfigurationZeiger.g_pAufspannplatzVerwaltung : kKeine;
}

// Takes a reference, so there is no substitute without a program; writing to the result changes
// the context's flag directly.
std::uint8_t& Simulationsbetrieb(CProgramm& programm) { return programm.Kontext().g_bSimulationsbetrieb; }

} // namespace umgebung
