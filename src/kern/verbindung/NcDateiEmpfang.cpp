/*
 * Turns the fragments of an NC transfer into files under m_verzeichnis. A directory listing goes
 * into one file, while program text is cut at each '%' header into a file named by that header.
 * The open file and the count of bytes still to skip carry over between fragments, so these must
 * come in order, and Verwerfe has to clear both before a new transfer. A file becomes final only
 * when it is closed, so an error loses the program in progress but not those completed before it.
 */
#include "kern/verbindung/NcDateiEmpfang.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::size_t NAME = 7; // the name characters after '%'

} // namespace

// "MPF0012" passes, "MPF12" does not. Oeffne puts the name into a path, and this form keeps
// separators and dots out of it.
bool IstNcProgrammname(const std::string& name)
{
    if (name.size() != NAME || (name.compare(0, 3, "MPF") != 0 && name.compare(0, 3, "SPF") != 0))
        return false;
    for (std::size_t i = 3; i < NAME; ++i)
        if (name[i] < '0' || name[i] > '9')
            return false;
    return true;
}

bool CNcDateiEmpfang::Oeffne(const std::string& name)
{
    m_ziel = m_verzeichnis / name;
    m_strFehlerpfad = m_ziel.string();
    auto d = std::make_unique<plattform::CAtomareDatei>();
    if (m_bTestOeffnenScheitert || !d->Oeffne(m_ziel))
        return false;
    m_datei = std::move(d);
    return true;
}

bool CNcDateiEmpfang::Schreibe(const std::uint8_t* p, std::size_t n)
{
    if (n == 0)
        return true;
    std::string s(reinterpret_cast<const char*>(p), n);
    for (char& c : s)
        if (c == '\n')
            c = '\x1E';
    if (m_datei->Schreibe(s))
        return true;
    m_strFehlerpfad = m_ziel.string();
    return false;
}

bool CNcDateiEmpfang::Schliesse()
{
    // No open file counts as success, so the first header of a transfer passes through the same
    // code as later ones.
    if (!m_datei)
        return true;
    const bool ok = m_datei->Abschliessen();
    m_datei.reset();
    if (!ok)
        m_strFehlerpfad = m_ziel.string();
    return ok;
}

void CNcDateiEmpfang::Verwerfe()
{
    m_datei.reset(); // the temporary file goes with it
    m_nUeberspringen = 0;
}

CNcDateiEmpfang::EErgebnis CNcDateiEmpfang::Inhaltsfragment(const std::uint8_t* p, std::size_t n, bool bEnde)
{
    if (!m_datei && !Oeffne(NC_INHALTDATEI))
        return EErgebnis::Oeffnen;
    if (!Schreibe(p, n)) {
        Verwerfe();
        return EErgebnis::Schreiben;
    }
    if (!bEnde)
        return EErgebnis::Weiter;
    return Schliesse() ? EErgebnis::Fertig : EErgebnis::Schreiben;
}

CNcDateiEmpfang::EErgebnis CNcDateiEmpfang::Programmfragment(const std::uint8_t* p, std::size_t n, bool bEnde)
{
    std::size_t i = 0;
    // A skip left over from the last fragment is taken off first. An empty fragment leaves it
    // standing for the next one.
    if (m_nUeberspringen > 0) {
        const std::size_t k = std::min(m_nUeberspringen, n);
        i += k;
        m_nUeberspringen -= k;
    }
    std::size_t nVon = i; // start of the text not yet written
    auto Fehler = [this](EErgebnis e) {
        Verwerfe();
        return e;
    };
    for (; i < n; ++i) {
        if (p[i] != '%')
            continue;
        if (m_datei && !Schreibe(p + nVon, i - nVon))
            return Fehler(EErgebnis::Schreiben);
        // The previous program ends where the next header starts: it is complete.
        if (!Schliesse())
            return Fehler(EErgebnis::Schreiben);
        if (n - i - 1 < NAME) {
            m_strFehlerpfad = std::string(reinterpret_cast<const char*>(p + i + 1), n - i - 1);
            return Fehler(EErgebnis::NameUngueltig);
        }
        const std::string name(reinterpret_cast<const char*>(p + i + 1), NAME);
        if (!IstNcProgrammname(name)) {
            m_strFehlerpfad = name;
            return Fehler(EErgebnis::NameUngueltig);
        }
        if (!Oeffne(name))
            return Fehler(EErgebnis::Oeffnen);
        // '%', the name and the character after it (normally LF) are not stored.
        const std::size_t nKopf = 1 + NAME + 1;
        // If the fragment ends right after the name, n - i is 8 and nKopf 9, so one byte is
        // skipped at the start of the next fragment.
        if (n - i < nKopf) {
            m_nUeberspringen = nKopf - (n - i);
            i = n;
        } else {
            i += nKopf;
        }
        nVon = i;
        // Even with i set to n this is sound: i drops to n - 1, the loop raises it to n and ends.
        --i; // the loop's ++i
    }
    if (m_datei && nVon < n && !Schreibe(p + nVon, n - nVon))
        return Fehler(EErgebnis::Schreiben);
    if (!bEnde)
        return EErgebnis::Weiter;
    m_nUeberspringen = 0;
    return Schliesse() ? EErgebnis::Fertig : Fehler(EErgebnis::Schreiben);
}
