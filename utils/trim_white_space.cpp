#include "utils/trim_white_space.hpp"

#include "utils/decode_utf8.hpp"
#include "utils/is_white_space.hpp"

namespace utils {

namespace {

// The longest white space character, U+3000 and its neighbours, takes three bytes.
constexpr std::size_t kLongestWhiteSpace = 3;

bool IsWhiteSpaceChar(const Utf8Char& decoded, std::size_t length) {
  return decoded.status == Utf8Char::Status::Valid && decoded.length == length &&
         IsWhiteSpace(decoded.codePoint);
}

// An ASCII byte is a character of its own, whatever surrounds it: most ends of most lines are
// told by one comparison.
bool IsAscii(char byte) { return static_cast<unsigned char>(byte) < 0x80; }

std::size_t LeadingWhiteSpace(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    if (IsAscii(text[start])) {
      if (!IsWhiteSpace(static_cast<unsigned char>(text[start]))) break;
      ++start;
      continue;
    }
    const Utf8Char decoded = DecodeUtf8(text.substr(start));
    if (!IsWhiteSpaceChar(decoded, decoded.length)) break;
    start += decoded.length;
  }
  return start;
}

// A character that ends the text starts at a byte that is no continuation byte, and reading
// from the front decodes every such byte as a start, so decoding the last few bytes alone
// gives the same character that reading from the front would.
std::size_t TrailingWhiteSpaceChar(std::string_view text) {
  if (!text.empty() && IsAscii(text.back())) {
    return IsWhiteSpace(static_cast<unsigned char>(text.back())) ? 1 : 0;
  }
  for (std::size_t length = 1; length <= kLongestWhiteSpace && length <= text.size(); ++length) {
    if (IsWhiteSpaceChar(DecodeUtf8(text.substr(text.size() - length)), length)) return length;
  }
  return 0;
}

}  // namespace

std::string_view TrimWhiteSpace(std::string_view text) {
  text.remove_prefix(LeadingWhiteSpace(text));
  while (const std::size_t length = TrailingWhiteSpaceChar(text)) text.remove_suffix(length);
  return text;
}

}  // namespace utils
