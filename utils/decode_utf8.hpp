// Decoding of one UTF-8 character at the front of a byte string.
#pragma once

#include <cstddef>
#include <string_view>

namespace utils {

struct Utf8Char {
  enum class Status {
    Valid,      // codePoint and length describe a whole, well-formed character
    Invalid,    // the first byte starts no well-formed character; it stands alone (length 1)
    Truncated,  // the bytes are a well-formed start that needs more bytes to finish
  };
  Status status;
  char32_t codePoint;
  std::size_t length;
};

// Overlong forms, surrogates and values above U+10FFFF are Invalid. An empty text is Truncated.
Utf8Char DecodeUtf8(std::string_view bytes);

}  // namespace utils
