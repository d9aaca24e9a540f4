#include "utils/trim_white_space.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "utils/is_white_space.hpp"
#include "vectors/native.hpp"

namespace utils {

namespace {

// The white space characters of two and three bytes, recognised by their bytes rather than
// decoded: a lead byte and its continuation bytes index one bit. Decoding each character took
// 4.5 x cat -n on lines padded with them, this 1.05 (0.94 with the rest of the body's work cut
// since). The table is made from IsWhiteSpace, and a bit stands only for the one well-formed
// encoding of its character, so overlong forms and surrogates are no white space, as decoding
// has them.
struct WhiteSpaceBits {
  // By the lead byte's low 5 bits, then the continuation's low 6: characters below U+0800.
  std::uint64_t two[32];
  // By the lead byte's low 4 bits and the first continuation's low 6, then the second's.
  std::uint64_t three[16][64];
};

static_assert(kHighestWhiteSpace <= 0xFFFF, "a white space character takes at most three bytes");

constexpr WhiteSpaceBits MakeWhiteSpaceBits() {
  WhiteSpaceBits bits{};
  for (char32_t c = 0x80; c <= kHighestWhiteSpace; ++c) {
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

// The lead byte's range tells the length; the table, the continuation bytes' low bits.
bool IsTwoByteWhiteSpace(unsigned lead, unsigned next) {
  return IsContinuation(next) && ((kWhiteSpaceBits.two[lead & 31] >> (next & 63)) & 1) != 0;
}

bool IsThreeByteWhiteSpace(unsigned lead, unsigned second, unsigned third) {
  return ((second | third << 8) & 0xC0C0) == 0x8080 &&
         ((kWhiteSpaceBits.three[lead & 15][second & 63] >> (third & 63)) & 1) != 0;
}

// A byte below 0x80 is a character of its own, whatever surrounds it.
bool IsAsciiWhiteSpace(char byte) { return Byte(byte) < 0x80 && IsWhiteSpace(Byte(byte)); }

// Whether all 16 bytes at at are ASCII white space: tab to carriage return, and space.
bool AllAsciiWhiteSpace(const char* at) {
  static_assert(IsWhiteSpace(' ') && IsWhiteSpace('\t') && IsWhiteSpace('\r') &&
                    !IsWhiteSpace('\x08') && !IsWhiteSpace('\x0E'),
                "the lanes' white space is IsWhiteSpace's");
  using V = vectors::Native;
  static_assert(16 % V::kLanes == 0, "16 bytes are whole registers");
  for (std::size_t k = 0; k < 16; k += V::kLanes) {
    const V::Bytes bytes = V::Load(at + k);
    if (!V::AllLanes(V::Equal(bytes, V::Fill(' ')) | V::InRange(bytes, '\t', '\r'))) return false;
  }
  return true;
}

// The length of the white space character of two or three bytes at first, or 0. Its lead byte
// is told once, by its range: testing each length in turn took 9 % more of the trim's work on
// lines padded with such characters.
std::size_t LeadingWhiteSpaceChar(const char* first, const char* last) {
  const unsigned lead = Byte(first[0]);
  if (lead >= 0xF0) return 0;
  if (lead >= 0xE0) {
    return last - first >= 3 && IsThreeByteWhiteSpace(lead, Byte(first[1]), Byte(first[2])) ? 3 : 0;
  }
  if (lead >= 0xC0) return last - first >= 2 && IsTwoByteWhiteSpace(lead, Byte(first[1])) ? 2 : 0;
  return 0;
}

// The length of the white space character of two or three bytes that ends at last, or 0. A
// character that ends the text starts at a byte that is no continuation byte, and reading from
// the front takes every such byte as a start, so the last few bytes alone tell the same
// character that reading from the front would: a continuation byte before the last one leaves
// only three bytes, and a lead byte there only two.
std::size_t TrailingWhiteSpaceChar(const char* first, const char* last) {
  const unsigned end = Byte(last[-1]);
  if (!IsContinuation(end) || last - first < 2) return 0;
  const unsigned before = Byte(last[-2]);
  if (IsContinuation(before)) {
    if (last - first < 3) return 0;
    const unsigned lead = Byte(last[-3]);
    return (lead & 0xF0) == 0xE0 && IsThreeByteWhiteSpace(lead, before, end) ? 3 : 0;
  }
  return (before & 0xE0) == 0xC0 && IsTwoByteWhiteSpace(before, end) ? 2 : 0;
}

}  // namespace

std::string_view TrimWhiteSpaceAtEnds(std::string_view text) {
  const char* first = text.data();
  const char* last = first + text.size();
  // Padding, most lines' ASCII white space, 16 bytes a step, and so again after a character of
  // two or three bytes that ASCII white space follows; the rest a character at a time, ASCII a
  // byte, one of two or three bytes by its bytes. The byte after such a character is tested
  // first, so that a run of them takes no test of a vector.
  while (last - first >= 16 && AllAsciiWhiteSpace(first)) first += 16;
  while (first != last) {
    if (IsAsciiWhiteSpace(*first)) {
      ++first;
    } else if (const std::size_t length = LeadingWhiteSpaceChar(first, last)) {
      first += length;
      if (first != last && IsAsciiWhiteSpace(*first)) {
        while (last - first >= 16 && AllAsciiWhiteSpace(first)) first += 16;
      }
    } else {
      break;
    }
  }
  while (last - first >= 16 && AllAsciiWhiteSpace(last - 16)) last -= 16;
  while (first != last) {
    if (IsAsciiWhiteSpace(last[-1])) {
      --last;
    } else if (const std::size_t length = TrailingWhiteSpaceChar(first, last)) {
      last -= length;
      if (first != last && IsAsciiWhiteSpace(last[-1])) {
        while (last - first >= 16 && AllAsciiWhiteSpace(last - 16)) last -= 16;
      }
    } else {
      break;
    }
  }
  return {first, static_cast<std::size_t>(last - first)};
}

}  // namespace utils
