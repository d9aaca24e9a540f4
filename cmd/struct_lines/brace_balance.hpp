// The balance of a struct's braces, which tells the line that closes it.
#pragma once

#include <cstdint>

#include "utils/count_braces.hpp"

namespace cmd {

// From the declaration line on, every "{" adds one to bracketsCount and every "}" takes one
// away, inside tags and comments as well. Until a "{" has been seen the balance says nothing of
// the struct's end: the declaration's brace may stand on a later line. The two are the caller's
// locals, so that they stay in registers: kept in an object of their own, they cost 4
// instructions a line of comments.
[[gnu::always_inline]] inline void AddBraces(std::int64_t& bracketsCount, bool& braceSeen,
                                             const utils::Braces& braces) {
  bracketsCount +=
      static_cast<std::int64_t>(braces.opened) - static_cast<std::int64_t>(braces.closed);
  braceSeen = braceSeen || braces.opened > 0;
}

// Whether the lines added close the struct: a "{" seen, and the balance at 0 or below.
[[gnu::always_inline]] inline bool StructClosed(std::int64_t bracketsCount, bool braceSeen) {
  return braceSeen && bracketsCount <= 0;
}

}  // namespace cmd
