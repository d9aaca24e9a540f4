// The split of one struct line into a field name, a type and the words of its backtick tag.
#pragma once

#include <optional>
#include <string_view>

#include "types/field.hpp"

namespace utils {

// line is one line of the struct as read; white space is trimmed from its ends here. Lines that
// declare no field (blank, comments, the struct's own "type" line, lines that start with a brace)
// give no record. The record's texts are views into line.
std::optional<types::Field> SplitStructField(std::string_view line);

}  // namespace utils
