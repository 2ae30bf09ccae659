#pragma once
// The program settings of the installation: the directories from which the screens' load and
// copy commands start reading and into which they write.

#include "plattform/Archiv.h"

#include <string>

class CProgrammeinstellungen {
public:
    static constexpr plattform::CArchivKlasse Klasse{"CProgrammeinstellungen", 1, true};

    CProgrammeinstellungen() = default;

    // Stores the class record and both directories. Loads the class record only when the
    // archive carries class records; an archive without (schema 0) holds no settings and
    // leaves both directories at "C:\".
    void Serialize(plattform::CArchiv& ar);

    std::string m_strStandardverzeichnisLesen = "C:\\";
    std::string m_strStandardverzeichnisSchreiben = "C:\\";
};
