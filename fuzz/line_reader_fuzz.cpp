// Arbitrary bytes through the line reader, in reads of arbitrary sizes with a failing read at an
// arbitrary point, checked against a plain splitter written here.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/line_reader.hpp"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

struct Line {
  std::string text;
  std::uint64_t start;
  std::uint64_t lf;  // the offset of its LF, or of the end for a last line without one
};

struct Expected {
  std::vector<Line> lines;
  std::optional<std::string> failure;
};

// The rules in their plainest form: a line and its LF in at most 65,536 bytes.
Expected SplitPlainly(std::string_view file, bool readFails) {
  constexpr std::size_t kLongest = 65535;
  Expected expected;
  std::size_t start = 0;
  while (start < file.size()) {
    const std::size_t lf = file.find('\n', start);
    const std::size_t end = lf == std::string_view::npos ? file.size() : lf;
    if (end - start > kLongest) {
      expected.failure = "token too long";
      return expected;
    }
    std::string text(file.substr(start, end - start));
    if (!text.empty() && text.back() == '\r') text.pop_back();
    expected.lines.push_back({text, start, end});
    start = end + 1;
  }
  if (readFails) expected.failure = "input/output error";
  return expected;
}

}  // namespace

// Layout: 1 byte of flags, 8 bytes of read sizes, then the file. With the flag's low bit set, the
// read after the last byte fails; the other bits choose where to skip lines in bulk.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  constexpr std::size_t kHeader = 9;
  if (size < kHeader) return 0;
  const bool readFails = (bytes[0] & 1) != 0;
  const unsigned skipEvery = (bytes[0] >> 1) % 8;
  const std::string_view file(reinterpret_cast<const char*>(bytes) + kHeader, size - kHeader);

  std::size_t offset = 0;
  std::size_t reads = 0;
  bool ended = false;
  cmd::LineReader reader([&](char* buffer, std::size_t room) -> ssize_t {
    Require(!ended && room > 0 && room <= cmd::LineReader::kMaxCapacity);
    // Sizes 1 to 256, then larger ones, cycling through the header.
    const std::size_t wanted = (std::size_t{bytes[1 + reads % 8]} + 1) << (reads % 3 * 4);
    ++reads;
    const std::size_t count = std::min({room, wanted, file.size() - offset});
    if (count == 0) {
      ended = true;
      if (readFails) {
        errno = EIO;
        return -1;
      }
      return 0;
    }
    std::memcpy(buffer, file.data() + offset, count);
    offset += count;
    return static_cast<ssize_t>(count);
  });

  const Expected expected = SplitPlainly(file, readFails);
  std::size_t next = 0;
  for (std::size_t round = 0;; ++round) {
    if (skipEvery != 0 && round % skipEvery == 0 && next < expected.lines.size()) {
      const std::uint64_t before =
          expected.lines[next].lf + std::uint64_t{bytes[2 + round % 7]} * 7;
      const std::size_t skipped = reader.SkipLinesBefore(before);
      for (std::size_t k = 0; k < skipped; ++k) {
        Require(next < expected.lines.size() && expected.lines[next].lf < before);
        ++next;
      }
    }
    if (next < expected.lines.size()) Require(reader.Offset() == expected.lines[next].start);
    const std::optional<std::string_view> line = reader.Next();
    if (!line) break;
    Require(next < expected.lines.size() && *line == expected.lines[next].text);
    ++next;
  }
  Require(next == expected.lines.size());
  Require(reader.Failure() == expected.failure);
  return 0;
}
