// Arbitrary texts through the all-substrings test, checked against a search for each. The input's
// first byte tells how many texts to seek; NUL bytes cut the rest into them and the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/require.hpp"
#include "utils/contains_many.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  std::string_view data(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  std::vector<std::string_view> sought;
  for (std::size_t k = 0; k < bytes[0] % 4u; ++k) {
    const std::size_t cut = data.find('\0');
    sought.push_back(data.substr(0, cut));
    data.remove_prefix(cut == std::string_view::npos ? data.size() : cut + 1);
  }
  const bool all = std::all_of(sought.begin(), sought.end(), [&](std::string_view text) {
    return data.find(text) != std::string_view::npos;
  });
  fuzzing::Require(utils::ContainsMany(data, sought) == all);
  return 0;
}
