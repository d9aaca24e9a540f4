/*
 * Checks how a failure's text is put together, for both kinds of reason and for exhausted memory.
 */
#include "cmd/io/failure.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/user_texts.hpp"

namespace {

using testing_support::kLineTooLong;

TEST(FailureTextTest, NamesTheActionTheNameAndTheReason) {
  EXPECT_EQ(cmd::Failure("read", "in.txt", cmd::LineTooLong{}).Text(),
            "read in.txt: " + std::string(kLineTooLong));
  EXPECT_EQ(cmd::Failure("read", "in.txt", cmd::Error{EIO}).Text(),
            "read in.txt: input/output error");
  // An empty name keeps the space before it and the colon after it, hence "open :".
  EXPECT_EQ(cmd::Failure("open", "", cmd::Error{ENOENT}).Text(),
            "open : no such file or directory");
  EXPECT_EQ(cmd::Failure::OutOfMemory().Text(), "out of memory");
}

}  // namespace
