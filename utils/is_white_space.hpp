// The Unicode White_Space set, the separators of the answers and what trimming removes.
#pragma once

namespace utils {

bool IsWhiteSpace(char32_t codePoint);

}  // namespace utils
