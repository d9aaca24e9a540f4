// The "{" and "}" bytes of a line, counted together.
#pragma once

#include <cstddef>
#include <string_view>

#include "utils/count_braces_lanes.hpp"
#include "vectors/native.hpp"

namespace utils {

// One pass of compares a register of this CPU's lanes at a time for both, the last bytes in the
// register that ends the text; a text of 8 to 15 bytes in two words of 8, and a shorter one a
// byte at a time. The cost is the line's length whatever its braces: a memchr an occurrence took
// 5.5 x cat -n on lines of 2,000 brace pairs, this 0.34; and two calls a line cost more than the
// whole split on short ones.
Braces CountBraces(std::string_view text);

// The line that text starts with, where its LF stands in the first 64 bytes of text, found and
// its braces counted in one pass of them: most lines of a struct, whose LF a call to memchr and
// a count of braces after it each took a pass and a call, 45 instructions a line more on short
// fields. A longer line, or one whose LF stands past the last whole register of text, is not
// found: its search and count go on after the bytes passed, which are no more than 64, and start
// anew only where the line's end is yet to be read.
[[gnu::always_inline]] inline ShortLine BracesToShortLf(std::string_view text) {
  return count_braces::ShortLf<vectors::Native>(text);
}

}  // namespace utils
