#include "utils/trim_white_space.hpp"

#include <cstddef>
#include <cstdint>

#include "utils/is_white_space.hpp"

namespace utils {

namespace {

// The white space characters of two and three bytes, recognised by their bytes rather than
// decoded: a lead byte and its continuation bytes index one bit. Decoding each character took
// 4.4 x cat -n on lines padded with them, this 0.9. The table is made from IsWhiteSpace, and a
// bit stands only for the one well-formed encoding of its character, so overlong forms and
// surrogates are no white space, as decoding has them.
struct WhiteSpaceBits {
  // By the lead byte's low 5 bits, then the continuation's low 6: characters below U+0800.
  std::uint64_t two[32];
  // By the lead byte's low 4 bits and the first continuation's low 6, then the second's.
  std::uint64_t three[16][64];
};

// No white space character lies above U+FFFF: none takes four bytes.
constexpr char32_t kLongestWhiteSpace = 0xFFFF;

constexpr WhiteSpaceBits MakeWhiteSpaceBits() {
  WhiteSpaceBits bits{};
  for (char32_t c = 0x80; c <= kLongestWhiteSpace; ++c) {
    if (!IsWhiteSpace(c)) continue;
    if (c < 0x800) {
      bits.two[c >> 6] |= std::uint64_t{1} << (c & 63);
    } else {
      bits.three[c >> 12][(c >> 6) & 63] |= std::uint64_t{1} << (c & 63);
    }
  }
  return bits;
}

constexpr WhiteSpaceBits kWhiteSpaceBits = MakeWhiteSpaceBits();

unsigned Byte(char byte) { return static_cast<unsigned char>(byte); }
bool IsContinuation(unsigned byte) { return (byte & 0xC0) == 0x80; }
bool IsTwoByteLead(unsigned byte) { return (byte & 0xE0) == 0xC0; }
bool IsThreeByteLead(unsigned byte) { return (byte & 0xF0) == 0xE0; }

bool IsTwoByteWhiteSpace(unsigned lead, unsigned next) {
  return IsTwoByteLead(lead) && IsContinuation(next) &&
         ((kWhiteSpaceBits.two[lead & 31] >> (next & 63)) & 1) != 0;
}

bool IsThreeByteWhiteSpace(unsigned lead, unsigned second, unsigned third) {
  return IsThreeByteLead(lead) && IsContinuation(second) && IsContinuation(third) &&
         ((kWhiteSpaceBits.three[lead & 15][second & 63] >> (third & 63)) & 1) != 0;
}

// The length of the white space character text starts with, or 0.
std::size_t LeadingWhiteSpaceChar(std::string_view text) {
  const unsigned first = Byte(text[0]);
  if (first < 0x80) return IsWhiteSpace(first) ? 1 : 0;
  if (text.size() >= 2 && IsTwoByteWhiteSpace(first, Byte(text[1]))) return 2;
  if (text.size() >= 3 && IsThreeByteWhiteSpace(first, Byte(text[1]), Byte(text[2]))) return 3;
  return 0;
}

// The length of the white space character text ends with, or 0. A character that ends the text
// starts at a byte that is no continuation byte, and reading from the front takes every such
// byte as a start, so the last few bytes alone tell the same character that reading from the
// front would.
std::size_t TrailingWhiteSpaceChar(std::string_view text) {
  const std::size_t size = text.size();
  const unsigned last = Byte(text[size - 1]);
  if (last < 0x80) return IsWhiteSpace(last) ? 1 : 0;
  if (size >= 2 && IsTwoByteWhiteSpace(Byte(text[size - 2]), last)) return 2;
  if (size >= 3 && IsThreeByteWhiteSpace(Byte(text[size - 3]), Byte(text[size - 2]), last)) {
    return 3;
  }
  return 0;
}

}  // namespace

std::string_view TrimWhiteSpaceAtEnds(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = LeadingWhiteSpaceChar(text);
    if (length == 0) break;
    text.remove_prefix(length);
  }
  while (!text.empty()) {
    const std::size_t length = TrailingWhiteSpaceChar(text);
    if (length == 0) break;
    text.remove_suffix(length);
  }
  return text;
}

}  // namespace utils
