// Reading the two answers, the struct's name and the file's path, as white-space-separated words.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace input {

struct Answers {
  std::string structName;
  std::string path;
};

// The next byte of input (0 to 255), or one of these.
inline constexpr int kEnd = -1;
inline constexpr int kFailed = -2;
using ReadByte = std::function<int()>;

// Beyond this many characters, white space included, the input counts as ended.
inline constexpr std::uint64_t kMaxCharacters = std::uint64_t{1} << 30;

// The input is decoded as UTF-8; each byte that is no part of a valid sequence becomes U+FFFD.
// Bytes are asked for one at a time and none after the character that ends the second word.
// A failed read, or input that ends before a word, leaves that word and the next one empty.
Answers Input(const ReadByte& readByte, std::uint64_t maxCharacters = kMaxCharacters);

// The answers from standard input.
Answers Input();

}  // namespace input
