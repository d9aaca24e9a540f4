/*
 * Opens one descriptor of each kind in a fresh temporary folder, asks KindOfSource about it, then
 * closes it and removes the folder.
 */
#include "cmd/kind_of_source.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

using Source = cmd::LineReader::Source;

struct Case {
  const char* name;
  // Opens a descriptor of the kind in the folder.
  std::function<int(const std::string& dir)> open;
  // ClosedDescriptor covers the fstat failure, which must fall back to Stream.
  Source expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KindOfSourceTest : public testing::TestWithParam<Case> {};

// Only a regular file is read in step with its pages; everything else, a little at a time.
TEST_P(KindOfSourceTest, OnlyARegularFileIsReadAsOne) {
  // An array, not a pointer to a literal, because mkdtemp writes the folder's real name over the
  // X's.
  char pattern[] = "/tmp/structfields-kind-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  const int fd = GetParam().open(dir);
  // An opener that fails returns -1 and stops the test here; otherwise the Stream kinds would pass
  // by the fallback alone.
  ASSERT_GE(fd, 0);
  EXPECT_EQ(cmd::KindOfSource(fd), GetParam().expected);
  close(fd);
  EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
}

// The descriptor 1000 is expected not to be open, so it passes the check for a negative number and
// fails only in fstat.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindOfSourceTest,
    testing::Values(
        Case{"RegularFile",
             [](const std::string& dir) {
               const std::string path = dir + "/file";
               return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
             },
             Source::RegularFile},
        Case{"Pipe",
             [](const std::string&) {
               int ends[2];
               if (pipe(ends) != 0) return -1;
               // Only the read end is handed back for the test to close, so the write end is
               // closed here.
               close(ends[1]);
               return ends[0];
             },
             Source::Stream},
        Case{"Fifo",
             [](const std::string& dir) {
               const std::string path = dir + "/fifo";
               if (mkfifo(path.c_str(), 0600) != 0) return -1;
               // Without O_NONBLOCK, opening a FIFO for reading waits until a writer opens it, and
               // here none does.
               return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
             },
             Source::Stream},
        Case{"DevNull", [](const std::string&) { return open("/dev/null", O_RDONLY | O_CLOEXEC); },
             Source::Stream},
        Case{"Socket",
             [](const std::string&) {
               int ends[2];
               if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return -1;
               close(ends[1]);
               return ends[0];
             },
             Source::Stream},
        Case{"ClosedDescriptor", [](const std::string&) { return 1000; }, Source::Stream}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
