/*
 * Asks fstat for the kind; Ok() is tested first, as Value() throws on an error.
 */
#include "cmd/kind_of_source.hpp"

namespace cmd {

LineReader::Source KindOfSource(int fd) {
  const Result<bool> regular = IsRegularFile(fd);
  return regular.Ok() && regular.Value() ? LineReader::Source::RegularFile
                                         : LineReader::Source::Stream;
}

}  // namespace cmd
