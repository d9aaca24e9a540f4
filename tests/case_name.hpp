// The name each row of a table of cases gives its test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace testing_support {

// For INSTANTIATE_TEST_SUITE_P: the test is named by its row's name field.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// For testing::Combine of two tables: the first row's name, then the second's.
template <typename First, typename Second>
std::string CombinedCaseName(const testing::TestParamInfo<std::tuple<First, Second>>& info) {
  return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

}  // namespace testing_support
