/*
 * Both searches answer with an offset into str or npos: memmem's pointer and its null are turned
 * into what find gives.
 */
#include "utils/find_bytes.hpp"

#include <cstring>

namespace utils {

std::size_t FindBytes(std::string_view str, std::string_view substr) {
  if (str.size() <= kShortText) return str.find(substr);
  const void* found = memmem(str.data(), str.size(), substr.data(), substr.size());
  return found == nullptr ? std::string_view::npos
                          : static_cast<std::size_t>(static_cast<const char*>(found) - str.data());
}

}  // namespace utils
