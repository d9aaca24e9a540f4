/*
 * Writes the numbers in runs, none reaching past the end of i's current block.
 */
#include "cmd/echo_line_numbers.hpp"

#include <algorithm>

namespace cmd {

void EchoLineNumbers(Output& out, LineNumber& i, std::size_t count) {
  while (count > 0) {
    const std::size_t taken = std::min(count, i.LeftInBlock());
    out.Append(i.Texts(taken));
    i.Raise(taken);
    count -= taken;
  }
}

}  // namespace cmd
