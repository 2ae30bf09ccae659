/*
 * Turns a definition file, or lines handed over in memory, into UTF-8 lines with two parallel
 * arrays beside them: the character length and the split assignment of each line. Both
 * constructors fill the lines first and then call ZerlegeZeilen, which sizes the arrays from them.
 * The accessors index these arrays by line, so a change to the lines needs a new split.
 */
#include "kern/datenmodell/BasisFile.h"

#include "plattform/AtomareDatei.h"
#include "plattform/Codepage.h"
#include "plattform/TextDatei.h"
#include "plattform/Utf8.h"

CBasisFile::CBasisFile(const std::filesystem::path& pfad, IFehlerSenke& senke)
{
    m_FehlerInfo.m_Daten.m_strDatei = pfad.string();
    m_FehlerInfo.m_Daten.m_nZeile = 0;
    auto bytes = plattform::LeseDateiBytes(pfad);
    if (!bytes) {
        // Shown whether or not errors are shown at once just now: the definitions of this file
        // are missing for the whole run.
        m_FehlerInfo.m_Daten.Setze(3001, 1);
        m_FehlerInfo.ZeigeFehler(senke);
        return;
    }
    m_lstZeilen = DekodiereZeilen(*bytes);
    ZerlegeZeilen();
    m_FehlerInfo.m_Daten.m_nZeile = static_cast<int>(m_lstZeilen.size());
}

CBasisFile::CBasisFile(std::string strName, std::vector<std::string> zeilen)
    : m_strName(std::move(strName)), m_lstZeilen(std::move(zeilen))
{
    ZerlegeZeilen();
    m_FehlerInfo.m_Daten.m_nZeile = static_cast<int>(m_lstZeilen.size());
}

// Every evaluation of the file reads every line: their lengths and assignments are taken
// once.
void CBasisFile::ZerlegeZeilen()
{
    const std::size_t n = m_lstZeilen.size();
    m_anLaengen.resize(n);
    m_aZuweisungen.resize(n);
    m_abZuweisung.assign(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& zeile = m_lstZeilen[i];
        m_anLaengen[i] = static_cast<int>(plattform::Utf8Laenge(zeile));
        if (!IstAnweisung(zeile, "Parameter Zuweisung"))
            continue;
        CQEXFehlerInfo stumm;
        // A faulty assignment only leaves its flag false; whatever was recorded in stumm is
        // dropped with it.
        m_abZuweisung[i] = CParameterEintrag::ZerlegeZuweisung(zeile, m_aZuweisungen[i], stumm,
                                                               nullptr, nullptr) == 0;
    }
}

std::vector<std::string> CBasisFile::DekodiereZeilen(std::string_view bytes)
{
    constexpr std::string_view BOM = "\xEF\xBB\xBF";
    // The mark has to go before the split: left in front of the first line, it would keep
    // IstAnweisung from matching a keyword there.
    if (bytes.substr(0, BOM.size()) == BOM)
        bytes.remove_prefix(BOM.size());
    std::vector<std::string> zeilen;
    if (plattform::IstGueltigesUtf8(bytes))
        zeilen = plattform::TeileZeilen(bytes);
    else
        zeilen = plattform::TeileZeilen(plattform::ZuUtf8(bytes, plattform::Codepage::Cp1252));
    for (auto& zeile : zeilen)
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
    return zeilen;
}
