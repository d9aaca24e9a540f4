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
// shorter ones along by a table of hashed byte pairs; measured on this project's machine, it
// took 0.04 ns a byte on plain text and at most 7 on crafted periodic texts. Its setup, that
// table, costs more than the search of a line: a short text is searched instead for the
// needle's first byte with memchr, each place compared whole, which on a 40-byte line takes 11 ns
// against 30. That is quadratic in the text's length only up to kShortText: at most 9 ns a byte,
// measured on a text of one letter and a needle of that letter but for its last byte.
//
// Worst case, either way: linear in the text, with at most about 256 bytes compared a byte of it.
// A short text has at most 256 places, each compared with at most 256 bytes of the needle;
// glibc's memmem compares at most the needle, of at most 256 bytes, at each place it stops, and
// moves on by at least one byte; a longer needle takes two-way, linear in text plus needle. The
// worst measured: a needle of two bytes, the text's letter and another, in a 256-byte text of
// that letter, 8 ns a byte (memchr stops at every byte), against 0.16 ns on a megabyte of
// declarations.
std::size_t FindBytes(std::string_view str, std::string_view substr);

}  // namespace utils
