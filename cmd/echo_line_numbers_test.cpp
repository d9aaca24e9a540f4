#include "cmd/echo_line_numbers.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/captured_output.hpp"
#include "tests/line_numbers.hpp"

namespace {

using testing_support::LineNumbers;

// Echoes in steps of the given sizes and gives what was written.
std::string Echo(std::initializer_list<std::size_t> steps) {
  return testing_support::Captured([&](cmd::Output& out) {
    cmd::LineNumber i;
    for (const std::size_t count : steps) cmd::EchoLineNumbers(out, i, count);
  });
}

TEST(EchoLineNumbersTest, WritesEveryNumberWhateverTheSteps) {
  EXPECT_EQ(Echo({}), "");
  EXPECT_EQ(Echo({1}), "1\n");
  EXPECT_EQ(Echo({9, 10, 1}), LineNumbers(20));
  EXPECT_EQ(Echo({3, 25, 1, 0, 11}), LineNumbers(40));
  // Across 99 to 100 and 999 to 1000 in runs of ten, and past the output buffer's size.
  EXPECT_EQ(Echo({9, 200'000, 7}), LineNumbers(200'016));
}

}  // namespace
