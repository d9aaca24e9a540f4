// The occurrences of one byte in a text.
#pragma once

#include <cstddef>
#include <string_view>

namespace utils {

// One memchr call an occurrence and one more: on short texts and rare bytes, such as the braces
// of a struct line, several times faster than a loop over the bytes.
std::size_t CountByte(std::string_view text, char byte);

}  // namespace utils
