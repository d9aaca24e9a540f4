// Arbitrary bytes through the trim, checked against the plain trim of decoded characters.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/require.hpp"
#include "tests/oracles.hpp"
#include "utils/trim_white_space.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const std::string_view trimmed = utils::TrimWhiteSpace(text);
  fuzzing::Require(trimmed.data() >= text.data() &&
                   trimmed.data() + trimmed.size() <= text.data() + text.size());
  fuzzing::Require(trimmed == testing_support::PlainTrim(text));
  return 0;
}
