#pragma once
// A cursor over the ':'-separated fields of a definition or macro line. Each step moves past
// the next ':'; the field after it runs to the following ':' or the end of the line. Readers
// and the converter walk their lines with it, so that a missing colon and an empty field are
// told the same way everywhere.

#include <cstddef>
#include <string_view>

class CFeldZeiger {
public:
    explicit CFeldZeiger(std::string_view zeile) : m_zeile(zeile) {}

    // Moves past the next ':'; false, and the cursor stays, when the line has no further one.
    bool Weiter()
    {
        const std::size_t p = Doppelpunkt(m_zeile, m_bAmAnfang ? 0 : m_nDoppelpunkt + 1);
        if (p == std::string_view::npos)
            return false;
        m_nDoppelpunkt = p;
        m_bAmAnfang = false;
        return true;
    }

    // Position of the ':' the cursor stands on.
    std::size_t Doppelpunkt() const { return m_nDoppelpunkt; }
    // Position where the current field starts (just after the ':').
    std::size_t Anfang() const { return m_bAmAnfang ? 0 : m_nDoppelpunkt + 1; }
    // The current field is empty: the line ends or another ':' follows at once.
    bool Leer() const { return Anfang() >= m_zeile.size() || m_zeile[Anfang()] == ':'; }
    // The current field, without its closing ':'.
    std::string_view Feld() const
    {
        const std::string_view rest = Rest();
        return rest.substr(0, Doppelpunkt(rest, 0));
    }
    // The line from the start of the current field on.
    std::string_view Rest() const
    {
        return Anfang() >= m_zeile.size() ? std::string_view() : m_zeile.substr(Anfang());
    }

private:
    // Fields are a few characters long: a plain loop finds their end sooner than a call of
    // memchr.
    static std::size_t Doppelpunkt(std::string_view text, std::size_t pos)
    {
        for (; pos < text.size(); ++pos)
            if (text[pos] == ':')
                return pos;
        return std::string_view::npos;
    }

    std::string_view m_zeile;
    std::size_t m_nDoppelpunkt = 0;
    bool m_bAmAnfang = true;
};
