// The occurrences of one byte in a text.
#pragma once

#include <cstddef>
#include <string_view>

namespace utils {

// One memchr call an occurrence and one more. For a rare byte, such as the braces of a struct
// line, that beats a loop over the bytes: 0.27 ns a byte against 0.57 on a field line with one
// brace, 0.01 against 0.6 on a long line without one.
//
// Worst case: a text of nothing but the byte, one call a byte, linear still: 5.5 ns a byte
// against 0.6 for the loop, measured on a line of 65,535 braces, the longest line read.
std::size_t CountByte(std::string_view text, char byte);

}  // namespace utils
