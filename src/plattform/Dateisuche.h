#pragma once
// File search by name pattern, as the system finds its data files ("G000???", "BGS?????.??").

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plattform {

// '?' stands for exactly one character, '*' for any run of characters (also none); all else
// compares without regard to case. A pattern without '*' therefore fixes the name's length.
bool PasstMuster(std::string_view name, std::string_view muster);

// A listing's file filter as the operator knows it ("*.*", "M*.*", "T*.*"): as PasstMuster, and a
// filter that ends in ".*" also takes a name without a '.' ("*.*" lists every file, "M*.*" the
// macro files "M??????").
bool PasstDateifilter(std::string_view name, std::string_view filter);

enum class Eintragsart { NurDateien, NurVerzeichnisse, Alle };

// Names (not paths) of the entries of a directory that match the pattern, sorted by name
// without regard to case. A missing or unreadable directory gives an empty list.
std::vector<std::string> SucheDateien(const std::filesystem::path& verzeichnis,
                                      std::string_view muster,
                                      Eintragsart art = Eintragsart::NurDateien);

// Case-insensitive comparison of two names (ASCII and Latin-1 letters), for sorting.
int VergleicheNamen(std::string_view a, std::string_view b);

} // namespace plattform
