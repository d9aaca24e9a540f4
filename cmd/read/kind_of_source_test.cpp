/*
 * Checks KindOfSource against real descriptors, one kind a case. Each case carries a function that
 * opens its descriptor, in a temporary folder where it needs a path; the one test body opens it,
 * compares the answer with the expected kind and closes it.
 */
#include "cmd/read/kind_of_source.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "tests/case_name.hpp"
#include "tests/temp_dir.hpp"

namespace {

using cmd::Source;

struct Case {
  const char* name;
  // Opens a descriptor of the kind in the folder.
  std::function<int(const std::string& dir)> open;
  Source expected;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in Case's namespace; without it
// a failure would print the parameter's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KindOfSourceTest : public testing::TestWithParam<Case> {};

// Only a regular file is read as one; everything else, a little at a time.
TEST_P(KindOfSourceTest, OnlyARegularFileIsReadAsOne) {
  const testing_support::TempDir dir;
  const int fd = GetParam().open(dir.Path());
  // A failed open gives -1, which would count as a stream and let the stream cases pass without
  // testing their kind.
  ASSERT_GE(fd, 0);
  EXPECT_EQ(cmd::KindOfSource(fd), GetParam().expected);
  // For ClosedDescriptor this close just fails with EBADF, and the result is not looked at.
  close(fd);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindOfSourceTest,
    testing::Values(
        Case{.name = "RegularFile",
             .open =
                 [](const std::string& dir) {
                   const std::string path = dir + "/file";
                   return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
                 },
             .expected = Source::RegularFile},
        Case{.name = "Pipe",
             .open =
                 [](const std::string&) {
                   int ends[2];
                   if (pipe(ends) != 0) return -1;
                   // Only one end can be returned, so the other is closed here or it would leak.
                   close(ends[1]);
                   return ends[0];
                 },
             .expected = Source::Stream},
        Case{.name = "Fifo",
             .open =
                 [](const std::string& dir) {
                   const std::string path = dir + "/fifo";
                   if (mkfifo(path.c_str(), 0600) != 0) return -1;
                   // Without O_NONBLOCK, opening a FIFO to read waits for a writer, and none ever
                   // comes here.
                   return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                 },
             .expected = Source::Stream},
        Case{.name = "DevNull",
             .open = [](const std::string&) { return open("/dev/null", O_RDONLY | O_CLOEXEC); },
             .expected = Source::Stream},
        Case{.name = "Socket",
             .open =
                 [](const std::string&) {
                   int ends[2];
                   if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return -1;
                   close(ends[1]);
                   return ends[0];
                 },
             .expected = Source::Stream},
        Case{.name = "ClosedDescriptor",
             .open = [](const std::string&) { return 1000; },
             .expected = Source::Stream}),
    testing_support::CaseName<Case>);

}  // namespace
