#include "cmd/write/line_number.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Every number from 1 to past a million, taken in runs of random lengths that end anywhere in
// a block and never cross into the next.
TEST(LineNumberTest, EveryRunMatchesTheDecimalFormsOfItsNumbers) {
  std::mt19937 random(7);
  cmd::LineNumber number;
  std::int64_t next = 1;
  while (next <= 1'000'001) {
    const std::size_t count = std::min<std::size_t>(random() % 1500 + 1, number.LeftInBlock());
    std::string expected;
    for (std::size_t k = 0; k < count; ++k) expected += std::to_string(next + k) + "\n";
    ASSERT_EQ(number.Texts(count), expected) << "from " << next;
    number.Raise(count);
    next += static_cast<std::int64_t>(count);
  }
}

// Where a block's number rolls over, only some of its digits are rewritten: the numbers past
// each such point must carry every digit, past 10,000,000 and 100,000,000 too, where a number
// takes eight and nine digits.
TEST(LineNumberTest, BlocksAfterEveryKindOfCarry) {
  cmd::LineNumber number;
  std::int64_t next = 1;
  for (const std::int64_t block :
       {1,   2,   9,    10,   11,   19,    20,    99,    100,    109,
        110, 999, 1000, 1999, 9999, 10000, 10001, 99999, 100000, 100001}) {
    while (next < block * 1000) {
      const std::size_t count = number.LeftInBlock();
      number.Raise(count);
      next += static_cast<std::int64_t>(count);
    }
    ASSERT_EQ(number.LeftInBlock(), cmd::LineNumber::kBlock);
    const std::string_view texts = number.Texts(cmd::LineNumber::kBlock);
    ASSERT_EQ(texts.substr(0, texts.find('\n') + 1), std::to_string(next) + "\n");
    ASSERT_EQ(texts.substr(texts.rfind('\n', texts.size() - 2) + 1),
              std::to_string(next + 999) + "\n");
  }
}

}  // namespace
