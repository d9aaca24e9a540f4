// The lines of a struct and their braces, taken from the line reader's pending bytes.
#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

#include "cmd/read/line_reader.hpp"
#include "utils/count_braces.hpp"

namespace cmd {

namespace struct_line {

// The next line read, its end yet to be read, and its braces. Apart: a read is rare, and inline
// its code cost the short lines' loop registers.
std::optional<std::string_view> LineReadAndCounted(LineReader& reader, utils::Braces& braces);

}  // namespace struct_line

// The next line, as LineReader::Next gives it, and its braces. A short line already pending is
// found and counted in one pass (utils::BracesToShortLf); a longer one is counted on from where
// that pass stopped, or once its end is read.
[[gnu::always_inline]] inline std::optional<std::string_view> NextStructLine(
    LineReader& reader, utils::Braces& braces) {
  const utils::ShortLine shortLine = utils::BracesToShortLf(reader.Pending());
  if (!shortLine.found) {
    const std::string_view rest = reader.Pending().substr(shortLine.length);
    if (const void* lf = std::memchr(rest.data(), '\n', rest.size())) {
      const std::size_t length =
          static_cast<std::size_t>(static_cast<const char*>(lf) - rest.data());
      const utils::Braces restBraces = utils::CountBraces(rest.substr(0, length));
      braces = {shortLine.braces.opened + restBraces.opened,
                shortLine.braces.closed + restBraces.closed};
      return reader.Take(shortLine.length + length);
    }
    return struct_line::LineReadAndCounted(reader, braces);
  }
  // Each count on its own: copied whole, the pair went through memory, and reading it back as
  // one vector, from two stores, stalled every line.
  braces.opened = shortLine.braces.opened;
  braces.closed = shortLine.braces.closed;
  return reader.Take(shortLine.length);
}

}  // namespace cmd
