#include "cmd/kind_of_source.hpp"

#include <sys/stat.h>

namespace cmd {

LineReader::Source KindOfSource(int fd) {
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) return LineReader::Source::RegularFile;
  return LineReader::Source::Stream;
}

}  // namespace cmd
