// The occurrences of one byte in a text.
#pragma once

#include <cstddef>
#include <string_view>

namespace utils {

// One memchr call an occurrence and one more: the declaration search counts with it the LFs of
// the bytes after its last whole step, fewer than a step's. Linear in the text: a text of nothing
// but the byte takes one call a byte.
std::size_t CountByte(std::string_view text, char byte);

}  // namespace utils
