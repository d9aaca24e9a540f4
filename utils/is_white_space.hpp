// The Unicode White_Space set, the separators of the answers and what trimming removes.
#pragma once

namespace utils {

// The highest white space character: the trim's table of their bytes goes that far, and no
// further.
inline constexpr char32_t kHighestWhiteSpace = 0x3000;

// Inline: trimming asks it of both ends of every line in a struct. A constant expression: the
// trim makes its table of white space bytes from it.
constexpr bool IsWhiteSpace(char32_t codePoint) {
  switch (codePoint) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return codePoint >= 0x2000 && codePoint <= 0x200A;
  }
}

}  // namespace utils
