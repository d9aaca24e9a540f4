// The echo of the numbers of the lines examined, one number and LF a line.
#pragma once

#include <cstddef>

#include "cmd/line_number.hpp"
#include "cmd/output.hpp"

namespace cmd {

// Writes the numbers of the next count lines and raises i past them.
void EchoLineNumbers(Output& out, LineNumber& i, std::size_t count);

}  // namespace cmd
