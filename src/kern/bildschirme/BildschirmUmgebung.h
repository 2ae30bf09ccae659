#pragma once
// What the screens take from the program's assembly besides their own environment records: the
// installation's directories they open files in, the PLC image, the tool table, the clamping
// places and the simulation flag. The frames ask here instead of reading the program context, so
// that the context's layout stays the core's. Without a program (a frame test) a directory is
// empty and a pointer null; the references name the context's members, so a configuration or
// tool table loaded later is seen.

#include "kern/anwendung/WzTypNamen.h"

#include <cstdint>
#include <filesystem>

class CAufspannplatzVerwaltung;
class CPlcDaten;
class CProgramm;
class CWzDatenArray;
class CZedivorevDatenTyp;

namespace umgebung {

// The configuration directory: maintenance archive, coupling-area signal names, thread tables.
std::filesystem::path KonfigurationVerzeichnis(const CProgramm* pProgramm);
// The installation directory (the languages' files below "Zedivorev/kerv").
std::filesystem::path InstallationsVerzeichnis(const CProgramm* pProgramm);
// The DXF directories of the profile sketches: symbols and plant drawings.
std::filesystem::path DxfSymbolVerzeichnis(const CProgramm* pProgramm);
std::filesystem::path DxfAnlagenVerzeichnis(const CProgramm* pProgramm);
// The tools' DXF drawings of the collision view.
std::filesystem::path WerkzeugDxfVerzeichnis(const CProgramm* pProgramm);
// The label layouts.
std::filesystem::path EtikettenVerzeichnis(const CProgramm* pProgramm);
// The error protocols the diagnosis screen lists, and the help texts of the error numbers.
std::filesystem::path FehlerprotokollVerzeichnis(const CProgramm* pProgramm);
std::filesystem::path FehlertextVerzeichnis(const CProgramm* pProgramm);
// The tool type names as configured; the defaults without a program.
CWzTypNamen WzTypNamen(const CProgramm* pProgramm);
// The machine type of the loaded configuration; null before one is loaded.
const CZedivorevDatenTyp* MaschinenTyp(const CProgramm* pProgramm);
// The range of the drawings' logical coordinates; the drawings' own without a program.
double LogischerBereich(const CProgramm* pProgramm);
// The PLC image (null before the link is built).
CPlcDaten* Plc(CProgramm* pProgramm);
// The tool table as the program keeps it (replaced when it is read again).
CWzDatenArray* const& WzDaten(CProgramm* pProgramm);
// The clamping places of the loaded configuration.
CAufspannplatzVerwaltung* const& Plaetze(CProgramm* pProgramm);
// g_bSimulationsbetrieb, which the service screen's clamp status dialog switches.
std::uint8_t& Simulationsbetrieb(CProgramm& programm);

} // namespace umgebung
