/*
 * Hops from match to match with memchr.
 */
#include "utils/count_byte.hpp"

#include <cstring>

namespace utils {

std::size_t CountByte(std::string_view text, char byte) {
  std::size_t count = 0;
  const char* const end = text.data() + text.size();
  // A match on the last byte leaves a length of 0, for which memchr gives null.
  for (const char* at = text.data();
       (at = static_cast<const char*>(std::memchr(at, byte, static_cast<std::size_t>(end - at))));
       ++at) {
    ++count;
  }
  return count;
}

}  // namespace utils
