// Reading the two answers, the struct's name and the file's path, as white-space-separated words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "cmd/io/fd.hpp"
#include "cmd/io/result.hpp"

namespace input {

struct Answers {
  std::string structName;
  std::string path;
};

// Beyond this many characters, white space included, the input counts as ended.
inline constexpr std::uint64_t kMaxCharacters = std::uint64_t{1} << 30;

// Reads one byte a read, and none after the character that ends the second word, so whatever
// follows is left for the next reader. The input is decoded as UTF-8; each byte that is no part
// of a valid sequence becomes U+FFFD. Input that ends before a word leaves that word and the next
// one empty; a read that fails gives its error.
cmd::Result<Answers> Input(const cmd::ReadSome& readSome,
                           std::uint64_t maxCharacters = kMaxCharacters);

// Input, but reading ahead, as many bytes a read as a buffer of 64 KiB has room for, where what
// is read past the answers can be given back: unread is set to the bytes read after the
// character that ends the second word, also where a read fails.
cmd::Result<Answers> InputReadingAhead(const cmd::ReadSome& readSome, std::size_t& unread,
                                       std::uint64_t maxCharacters = kMaxCharacters);

// The answers from standard input: a regular file is read ahead, and its offset set back after
// the answers.
cmd::Result<Answers> Input();

}  // namespace input
