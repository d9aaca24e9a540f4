/*
 * Takes from the lead byte the length, the first payload bits and the range of the second byte,
 * then folds in six bits from each continuation byte.
 */
#include "utils/decode_utf8.hpp"

namespace utils {

namespace {

struct LeadByte {
  std::size_t length;
  char32_t bits;
  // The second byte's range is narrower for some leads: that excludes overlong forms,
  // surrogates and values above U+10FFFF.
  unsigned char secondLow;
  unsigned char secondHigh;
};

constexpr unsigned char kContinuationLow = 0x80;
constexpr unsigned char kContinuationHigh = 0xBF;

// ED has to be tested before E1 to EF, which holds it too: with the full second-byte range,
// surrogates would pass. 80 to C1 and F5 to FF start no character and fall through to length 0.
LeadByte ClassifyLead(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2, lead & 0x1Fu, kContinuationLow, kContinuationHigh};
  if (lead == 0xE0) return {3, lead & 0x0Fu, 0xA0, kContinuationHigh};
  if (lead == 0xED) return {3, lead & 0x0Fu, kContinuationLow, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, lead & 0x0Fu, kContinuationLow, kContinuationHigh};
  if (lead == 0xF0) return {4, lead & 0x07u, 0x90, kContinuationHigh};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, lead & 0x07u, kContinuationLow, kContinuationHigh};
  if (lead == 0xF4) return {4, lead & 0x07u, kContinuationLow, 0x8F};
  return {0, 0, 0, 0};
}

}  // namespace

Utf8Char DecodeUtf8(std::string_view bytes) {
  if (bytes.empty()) return {Utf8Char::Status::Truncated, 0, 0};
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {Utf8Char::Status::Valid, lead, 1};
  const LeadByte kind = ClassifyLead(lead);
  if (kind.length == 0) return {Utf8Char::Status::Invalid, 0, 1};

  char32_t codePoint = kind.bits;
  for (std::size_t k = 1; k < kind.length; ++k) {
    // Tested before the read, and reached only while the bytes so far fit: E2 82 is Truncated with
    // length 2, E2 41 Invalid.
    if (k == bytes.size()) return {Utf8Char::Status::Truncated, 0, k};
    const auto next = static_cast<unsigned char>(bytes[k]);
    const unsigned char low = k == 1 ? kind.secondLow : kContinuationLow;
    const unsigned char high = k == 1 ? kind.secondHigh : kContinuationHigh;
    if (next < low || next > high) return {Utf8Char::Status::Invalid, 0, 1};
    // E3 80 80 goes from 0x3 to 0xC0 to 0x3000.
    codePoint = (codePoint << 6) | (next & 0x3Fu);
  }
  return {Utf8Char::Status::Valid, codePoint, kind.length};
}

}  // namespace utils
