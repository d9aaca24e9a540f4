#include "cmd/echo_line_numbers.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace {

// Echoes in steps of the given sizes and gives what was written.
std::string Echo(std::initializer_list<std::size_t> steps) {
  const int fd = memfd_create("numbers", 0);
  {
    cmd::Output out(fd);
    cmd::LineNumber i;
    for (const std::size_t count : steps) cmd::EchoLineNumbers(out, i, count);
    out.Flush();
  }
  std::string written(static_cast<std::size_t>(lseek(fd, 0, SEEK_CUR)), '\0');
  EXPECT_EQ(pread(fd, written.data(), written.size(), 0), static_cast<ssize_t>(written.size()));
  close(fd);
  return written;
}

std::string Numbers(int count) {
  std::string numbers;
  for (int k = 1; k <= count; ++k) numbers += std::to_string(k) + "\n";
  return numbers;
}

TEST(EchoLineNumbersTest, WritesEveryNumberWhateverTheSteps) {
  EXPECT_EQ(Echo({}), "");
  EXPECT_EQ(Echo({1}), "1\n");
  EXPECT_EQ(Echo({9, 10, 1}), Numbers(20));
  EXPECT_EQ(Echo({3, 25, 1, 0, 11}), Numbers(40));
  // Across 99 to 100 and 999 to 1000 in runs of ten, and past the output buffer's size.
  EXPECT_EQ(Echo({9, 200'000, 7}), Numbers(200'016));
}

}  // namespace
