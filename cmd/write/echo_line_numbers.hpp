// The echo of the numbers of the lines examined, one number and LF a line.
#pragma once

#include <algorithm>
#include <cstddef>

#include "cmd/write/line_number.hpp"
#include "cmd/write/output.hpp"

namespace cmd {

// Writes the numbers of the next count lines and raises i past them. Inline: the scan echoes
// every line it examines alone.
inline void EchoLineNumbers(Output& out, LineNumber& i, std::size_t count) {
  while (count > 0) {
    const std::size_t taken = std::min(count, i.LeftInBlock());
    out.Append(i.Texts(taken));
    i.Raise(taken);
    count -= taken;
  }
}

}  // namespace cmd
