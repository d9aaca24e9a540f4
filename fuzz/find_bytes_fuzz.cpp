// Arbitrary texts and needles through the search, checked against the plain search. The input's
// first NUL byte cuts it into the needle and the text; long texts take the library's search.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/require.hpp"
#include "utils/find_bytes.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);
  const std::size_t cut = data.find('\0');
  if (cut == std::string_view::npos) return 0;
  const std::string_view needle = data.substr(0, cut);
  const std::string_view text = data.substr(cut + 1);
  fuzzing::Require(utils::FindBytes(text, needle) == text.find(needle));
  return 0;
}
