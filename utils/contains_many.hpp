// The all-substrings test that finds a struct's declaration line.
#pragma once

#include <span>
#include <string_view>

namespace utils {

// True when every one of substrs occurs in str as a run of bytes, case-sensitive, anywhere.
// The search stops at the first text that does not occur.
bool ContainsMany(std::string_view str, std::span<const std::string_view> substrs);

}  // namespace utils
