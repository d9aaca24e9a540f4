#include "cmd/write/echo_line_numbers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

// The bytes "1\n" to "count\n" take: each number's digits and an LF.
std::size_t EchoedSize(std::int64_t count) {
  std::size_t size = 0;
  for (std::int64_t first = 1, digits = 1; first <= count; first *= 10, ++digits) {
    size += static_cast<std::size_t>((std::min(count, first * 10 - 1) - first + 1) * (digits + 1));
  }
  return size;
}

// Past 9,999,999 a number takes eight digits: every one of them is in the text, number for number,
// across the carry to 10,000,000 and the blocks after it.
TEST(EchoLineNumbersTest, NumbersPastTenMillionHaveEveryDigit) {
  constexpr std::int64_t kFirstChecked = 9'999'001;
  const std::string echoed = Echo({9'999'000, 1, 3'000, 998, 1});
  std::string tail;
  for (std::int64_t k = kFirstChecked; k <= 10'003'000; ++k) {
    tail.append(std::to_string(k)).append("\n");
  }
  ASSERT_EQ(echoed.size(), EchoedSize(kFirstChecked - 1) + tail.size());
  EXPECT_TRUE(echoed.ends_with(tail)) << echoed.substr(echoed.size() - tail.size(), 200);
}

}  // namespace
