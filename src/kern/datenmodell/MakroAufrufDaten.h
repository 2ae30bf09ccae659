#pragma once
// What a macro call of a machining pass says about itself: macro file, value table, side,
// rotation and mirror axes, and what the evaluation learned from the macro's head.

#include "kern/datenmodell/ParameterEintrag.h"

#include <filesystem>
#include <string>

class CMakroAufrufDaten {
public:
    // Set by the position-memory check of the evaluation; never cleared by it.
    int m_nPositionsspeicherX = 0;
    int m_nPositionsspeicherY = 0;
    int m_nPositionsspeicherZ = 0;
    // The values of the call's first and second assignment (X-Relativ and Y-Relativ).
    double m_dPositionX = 0.0;
    double m_dPositionY = 0.0;
    // A copy of the macro's "Vorschub" parameter.
    CParameterEintrag m_Vorschub;
    // "M" and six characters: the name of the macro file.
    std::string m_strMakroDateiId;
    // Two characters: the call's value table "T<id without M>.<index>".
    std::string m_strTabellenIndex;
    std::string m_strMakroName;
    // 0..3: the rotation as written in the call (0, 90, 180, 270 degrees).
    int m_nDrehCode = 0;
    // 1 "oben", 2 "rechts", 3 "unten", 4 "links", 5 "anfang", 6 "ende".
    int m_nSeite = 0;
    // The side as the pass's file gives it, before the pass's side table maps it (m_nSeite).
    int m_nSeiteGelesen = 0;
    // Bit 1 X axis, bit 2 Y axis, bit 4 Z axis.
    int m_nSpiegelBits = 0;
    int m_nMakroParameterAnzahl = 0;
    int m_nVariablenParameterAnzahl = 0;
    std::filesystem::path m_strMakroVerzeichnis;
    // The whole "zulässige Bearbeitungsseiten" and "zulässige Spiegelachsen" lines.
    std::string m_strZulaessigeSeiten;
    std::string m_strZulaessigeSpiegelachsen;
    // Quarter turns handed to the side transformation and to jump conditions.
    int m_nArbeitsDrehung = 0;
    // The rotation of the tool-requirement check, mapped by the machining pass's side table.
    int m_nAbgebildeteDrehung = 0;
};
