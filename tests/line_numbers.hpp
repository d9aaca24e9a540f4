// The numbers the tool echoes for a count of lines.
#pragma once

#include <string>

namespace testing_support {

// "1\n2\n...count\n".
inline std::string LineNumbers(long count) {
  std::string numbers;
  for (long k = 1; k <= count; ++k) numbers.append(std::to_string(k)).append("\n");
  return numbers;
}

}  // namespace testing_support
