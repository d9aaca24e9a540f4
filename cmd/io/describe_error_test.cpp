/*
 * Pins the exact wording that failure reports build on, for numbers with a system text and
 * without.
 */
#include "cmd/io/describe_error.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(DescribeErrorTest, SystemTextsStartLowerCase) {
  EXPECT_EQ(cmd::DescribeError(ENOENT), "no such file or directory");
  EXPECT_EQ(cmd::DescribeError(EACCES), "permission denied");
  EXPECT_EQ(cmd::DescribeError(EISDIR), "is a directory");
  EXPECT_EQ(cmd::DescribeError(EIO), "input/output error");
  EXPECT_EQ(cmd::DescribeError(ELOOP), "too many levels of symbolic links");
  EXPECT_EQ(cmd::DescribeError(EMFILE), "too many open files");
}

// Both sides of the known range are tried; the sign of a negative number is kept in the text.
TEST(DescribeErrorTest, NumbersWithoutATextAreWrittenAsNumbers) {
  EXPECT_EQ(cmd::DescribeError(9999), "errno 9999");
  EXPECT_EQ(cmd::DescribeError(-3), "errno -3");
}

}  // namespace
