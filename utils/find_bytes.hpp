// The search for a run of bytes inside a text, linear in the worst case.
#pragma once

#include <cstddef>
#include <string_view>

namespace utils {

// Texts of at most this many bytes are searched by their first byte.
inline constexpr std::size_t kShortText = 256;

// The position of the first occurrence of substr in str, or npos. The empty text occurs at 0.
//
// A text longer than kShortText is searched with the C library's memmem. glibc's takes the
// two-way algorithm for needles of more than 256 bytes, linear in text plus needle, and skips
// shorter ones along by a table of hashed byte pairs. Its setup, that table, costs more than the
// search of a line: a short text is searched instead for the needle's first byte with memchr,
// each place compared whole. That is quadratic in the text's length only up to kShortText.
//
// Worst case, either way: linear in the text, with at most about 256 bytes compared a byte of it.
// A short text has at most 256 places, each compared with at most 256 bytes of the needle;
// glibc's memmem compares at most the needle, of at most 256 bytes, at each place it stops, and
// moves on by at least one byte; a longer needle takes two-way, linear in text plus needle.
std::size_t FindBytes(std::string_view str, std::string_view substr);

}  // namespace utils
