// Removal of white space from both ends of a text, one decoded character at a time.
#pragma once

#include <string_view>

namespace utils {

// Bytes that are not valid UTF-8 are no white space: they stop the trimming at their end.
std::string_view TrimWhiteSpace(std::string_view text);

}  // namespace utils
