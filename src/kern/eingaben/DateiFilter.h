#pragma once
// What the file dialog does with its list of file types, without a window: the entries of the
// type list, the type preselected by an initial name, and the name after a change of type.

#include <string>
#include <string_view>
#include <vector>

// One file type of the dialog, from an entry such as ".03 (*.03)".
struct CDateiFilterEintrag {
    std::string m_strBeschreibung; // the whole entry, as the type box shows it
    std::string m_strMuster;       // "*.03"; empty when the entry has no "(*.…)" part
    std::string m_strErweiterung;  // ".03"
};

inline constexpr std::size_t kMaxFilterEintraege = 20;

// Splits a "|"-separated list into at most 20 entries. An entry without a pattern that begins
// with "*." breaks the caller's contract; it is kept, with an empty pattern and extension, so
// that the numbering of the others stays as the caller wrote it.
std::vector<CDateiFilterEintrag> LeseFilterEintraege(std::string_view liste);

// Filter index (1-based) that an initial name selects: the first entry whose extension equals
// the name from its first "." on; 1 when none does or the name is empty.
int FilterIndexFuerName(const std::vector<CDateiFilterEintrag>& eintraege,
                        std::string_view anfangsName);

// Text of the name field when the dialog opens: the initial name, or "*" and the first
// entry's extension when it is empty.
std::string AnfangsName(const std::vector<CDateiFilterEintrag>& eintraege,
                        std::string_view anfangsName);

// The extension that a type box text such as ".05 (*.05)" stands for: the text after its
// first "*" up to the next ")". Empty when the text has no "*".
std::string ErweiterungAusTyptext(std::string_view typText);

// The name after the operator chose another type: "*" and the extension for an empty name,
// the name and the extension when it has no ".", else the name up to its first "." and the
// extension. A type text without extension leaves the name as it is.
std::string NameNachTypwechsel(std::string_view name, std::string_view typText);
