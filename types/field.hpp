// One line of a struct declaration taken apart: the field's name, its type and its tag words.
#pragma once

#include <string_view>

namespace types {

// Views into the line it was split from, valid as long as that line is. The tag words are held
// as the tag's own text, from its first backtick to the end of the line: word k is the k-th run
// between single spaces, so a tag of many empty words costs no more than its bytes, and the
// words joined by single spaces are the text itself. An empty Metadata holds no word.
struct Field {
  std::string_view Name;
  std::string_view Type;
  std::string_view Metadata;

  bool operator==(const Field&) const = default;
};

}  // namespace types
