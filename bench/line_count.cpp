// The yardstick of the instructions bench on each CPU: a file read in 64 KiB pieces, its LFs
// counted with the C library's memchr, the count printed. Usage: line_count FILE
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 1;
  static char buffer[65536];
  long lines = 0;
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count <= 0) break;
    const char* at = buffer;
    const char* const end = buffer + count;
    while ((at = static_cast<const char*>(
                std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr) {
      ++lines;
      ++at;
    }
  }
  close(fd);
  std::printf("%ld\n", lines);
  return 0;
}
