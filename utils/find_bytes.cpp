#include "utils/find_bytes.hpp"

#include <cstring>

namespace utils {

std::size_t FindBytes(std::string_view str, std::string_view substr) {
  if (substr.empty()) return 0;
  const char* next = str.data();
  const char* const end = str.data() + str.size();
  while (static_cast<std::size_t>(end - next) >= substr.size()) {
    const std::size_t starts = static_cast<std::size_t>(end - next) - substr.size() + 1;
    const auto* first = static_cast<const char*>(std::memchr(next, substr.front(), starts));
    if (first == nullptr) break;
    if (std::memcmp(first + 1, substr.data() + 1, substr.size() - 1) == 0) {
      return static_cast<std::size_t>(first - str.data());
    }
    next = first + 1;
  }
  return std::string_view::npos;
}

}  // namespace utils
