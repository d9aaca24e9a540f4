// Whether the input file is a regular file or a stream, which decides how it is read.
#pragma once

#include "cmd/line_reader.hpp"

namespace cmd {

// A descriptor that fstat cannot describe is read as a stream, a little at a time.
LineReader::Source KindOfSource(int fd);

}  // namespace cmd
