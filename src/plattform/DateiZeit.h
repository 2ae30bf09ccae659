#pragma once
// When a file was last written, taken through stat: the standard library's file clock cannot
// hold times before about 1882 and wraps them, and converting those overflows.

#include "plattform/Wanduhr.h"

#include <chrono>
#include <filesystem>
#include <optional>

namespace plattform {

// nullopt when the file cannot be examined or its time lies outside what both the file clock
// and the system clock hold (about 1882 to 2262): such a time counts as unknown rather than
// as another date.
std::optional<std::chrono::system_clock::time_point> DateiGeschrieben(const std::filesystem::path& pfad);

// The local time of that last write; nullopt as above.
std::optional<SOrtszeit> DateiOrtszeit(const std::filesystem::path& pfad);

} // namespace plattform
