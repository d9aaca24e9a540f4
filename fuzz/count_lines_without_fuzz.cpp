// Arbitrary bytes and needles through the fused count, with each kind of vector the CPU has,
// checked against the plain count. The input's first NUL byte cuts it into the needle and the
// bytes; the byte after the NUL cuts that many bytes off the view's end, which must not be read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cmd/count_lines_without.hpp"
#include "fuzz/require.hpp"
#include "tests/oracles.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);
  const std::size_t cut = data.find('\0');
  if (cut == std::string_view::npos || cut + 1 == data.size()) return 0;
  const std::string_view needle = data.substr(0, cut);
  const std::string_view rest = data.substr(cut + 2);
  const std::string_view view = rest.substr(
      0,
      rest.size() - std::min<std::size_t>(static_cast<unsigned char>(data[cut + 1]), rest.size()));
  const cmd::LinesWithout expected = testing_support::PlainLinesWithout(view, needle);
  for (const cmd::Vectors vectors : {cmd::Vectors::Bytes16, cmd::WidestVectors()}) {
    const cmd::LinesWithout lines = cmd::CountLinesWithout(view, needle, vectors);
    fuzzing::Require(lines.count == expected.count && lines.size == expected.size);
  }
  return 0;
}
