// The search for a run of bytes inside a text.
#pragma once

#include <cstddef>
#include <string_view>

namespace utils {

// The position of the first occurrence of substr in str, or npos. The empty text occurs at 0.
// The first byte is looked for with memchr, which skips most of a text at once.
std::size_t FindBytes(std::string_view str, std::string_view substr);

}  // namespace utils
