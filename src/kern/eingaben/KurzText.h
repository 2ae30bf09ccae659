#pragma once
// Shortening a cell text to a column width with "...", measured through a font-metric
// interface so that the rule is tested without a window.

#include <string>

// Width in pixels of a UTF-8 text in the font being drawn with.
class IZeichenMetrik {
public:
    virtual ~IZeichenMetrik() = default;
    virtual int Breite(const std::string& text) const = 0;
};

// The text itself when it is empty or its width plus nOffset fits into nSpaltenBreite;
// otherwise its longest start (at least the first character) that fits together with "...",
// followed by "...". Characters, not bytes, are cut off.
std::string MakeShortString(const IZeichenMetrik& metrik, const std::string& text,
                            int nSpaltenBreite, int nOffset);
