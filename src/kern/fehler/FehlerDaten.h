#pragma once
// The error record: where a failure was found, the key of its description and its context.

#include <iosfwd>
#include <optional>
#include <string>

class CFehlerDaten {
public:
    CFehlerDaten() = default;
    CFehlerDaten(const CFehlerDaten&) = default;
    CFehlerDaten& operator=(const CFehlerDaten&) = default;

    void Loesche() { *this = CFehlerDaten(); }
    // A record counts as filled once a reporter has set its location or number.
    bool IstGesetzt() const { return m_nFehlerort != 0 || m_nFehlerNr != 0; }

    // Fills the record for one failure: location, description key, the line in question and
    // its info always; the line number and the value only when given, since some reporters
    // leave them to their caller (which adds its line number) or to an earlier step. The file
    // is never touched: the reader that opened it set it.
    void Setze(int nOrt, short nNr, std::string strZeilentext, std::string strInfo = {},
               std::optional<int> nZeile = std::nullopt,
               std::optional<std::string> strWert = std::nullopt);
    // Only where the failure was found and its description key: the reporter has filled the
    // context already, or leaves it to its caller.
    void Setze(int nOrt, short nNr)
    {
        m_nFehlerort = nOrt;
        m_nFehlerNr = nNr;
    }

    int m_nFehlerort = 0;     // number of the reporting place in the code
    short m_nFehlerNr = 0;    // key of the description in the error-text file
    std::string m_strDatei;   // usually the path of the file being read
    int m_nZeile = 0;
    std::string m_strInfo;
    std::string m_strWert;
    std::string m_strZeilentext; // the line in question, or a free message
};

bool operator==(const CFehlerDaten& a, const CFehlerDaten& b);

// Readable test failures.
void PrintTo(const CFehlerDaten& d, std::ostream* os);
