/*
 * Makes one FindBytes search over str for each text, so an empty list is true.
 */
#include "utils/contains_many.hpp"

#include "utils/find_bytes.hpp"

namespace utils {

bool ContainsMany(std::string_view str, std::span<const std::string_view> substrs) {
  for (const std::string_view substr : substrs) {
    if (FindBytes(str, substr) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace utils
