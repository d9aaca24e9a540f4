// The prompt that asks for the two answers.
#pragma once

#include <string_view>

namespace cmd {

// 46 bytes, ending in a space, with no line break: the answers follow on the same line.
inline constexpr std::string_view kPrompt = "struct name, path to file (including struct): ";

}  // namespace cmd
