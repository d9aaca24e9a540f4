/*
 * Compares the number kept as text with std::to_string after each step, by one and by ten.
 */
#include "cmd/line_number.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

std::string Text(const cmd::LineNumber& number) {
  return std::string(std::string_view(number.Digits().data(), number.Size()));
}

TEST(LineNumberTest, MatchesTheDecimalFormOfItsValueThroughEveryCarry) {
  cmd::LineNumber number;
  // Passing 999,999 makes the text grow a digit for the sixth time.
  for (std::int64_t expected = 1; expected <= 1'000'001; ++expected) {
    ASSERT_EQ(number.Value(), expected);
    ASSERT_EQ(Text(number), std::to_string(expected) + "\n");
    number.Raise();
  }
}

TEST(LineNumberTest, RaisingByTenKeepsTheLastDigit) {
  cmd::LineNumber number;
  // Nine raises lead from 1 to 10, the first number RaiseByTen accepts.
  for (int k = 1; k < 10; ++k) number.Raise();
  for (std::int64_t expected = 10; expected <= 100'010; expected += 10) {
    ASSERT_TRUE(number.StartsTen());
    ASSERT_EQ(Text(number), std::to_string(expected) + "\n");
    number.RaiseByTen();
  }
}

}  // namespace
