#include "utils/contains_many.hpp"

#include <algorithm>

namespace utils {

bool ContainsMany(std::string_view str, std::span<const std::string_view> substrs) {
  return std::all_of(substrs.begin(), substrs.end(), [str](std::string_view substr) {
    return str.find(substr) != std::string_view::npos;
  });
}

}  // namespace utils
