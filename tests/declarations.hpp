// Generated lines like those of a file of struct declarations, for the benchmark and the speed
// guard alike.
#pragma once

#include <string>

namespace testing_support {

// Appends the lines first to first + count - 1 of such a file: blocks of eleven lines, a struct
// of eight tagged fields and a blank line, none of which declares the struct Target.
inline void AppendDeclarations(std::string& text, long first, long count) {
  for (long k = first; k < first + count; ++k) {
    const long field = k % 11;
    if (field == 0) {
      text.append("type Record").append(std::to_string(k)).append(" struct {\n");
    } else if (field <= 8) {
      const std::string n = std::to_string(field - 1);
      text.append("\tField").append(n).append(" int64 `json:\"field_").append(n).append("\"`\n");
    } else {
      text.append(field == 9 ? "}\n" : "\n");
    }
  }
}

}  // namespace testing_support
