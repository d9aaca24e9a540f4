// Whether a descriptor is a regular file or a stream, which decides how it is read.
#pragma once

namespace cmd {

// A regular file is read a block at a time, the input file's in step with its pages, and what
// was read ahead can be given back by moving the offset; every other kind (a pipe, a FIFO, a
// terminal, a device) is read a little at a time.
enum class Source { RegularFile, Stream };

// A descriptor that fstat cannot describe is read as a stream, a little at a time.
Source KindOfSource(int fd);

}  // namespace cmd
