/*
 * Turns the outcome of IsRegularFile into a Source, a failed check counting as Stream.
 */
#include "cmd/read/kind_of_source.hpp"

#include "cmd/io/fd.hpp"

namespace cmd {

Source KindOfSource(int fd) {
  const Result<bool> regular = IsRegularFile(fd);
  return regular.Ok() && regular.Value() ? Source::RegularFile : Source::Stream;
}

}  // namespace cmd
