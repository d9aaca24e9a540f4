/*
 * Takes a line through the reader, then counts its braces in a second pass.
 */
#include "cmd/struct_lines/struct_line.hpp"

namespace cmd::struct_line {

std::optional<std::string_view> LineReadAndCounted(LineReader& reader, utils::Braces& braces) {
  const std::optional<std::string_view> line = reader.Next();
  // With no line, braces keeps the caller's values.
  if (line) braces = utils::CountBraces(*line);
  return line;
}

}  // namespace cmd::struct_line
