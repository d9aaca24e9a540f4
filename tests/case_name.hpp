// The name each row of a table of cases gives its test.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// For INSTANTIATE_TEST_SUITE_P: the test is named by its row's name field.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

}  // namespace testing_support
