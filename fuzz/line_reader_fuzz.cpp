// Arbitrary bytes through the line reader, as either kind of file, in reads of arbitrary sizes
// with a failing read at an arbitrary point, checked against the plain splitter.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/read/line_reader.hpp"
#include "fuzz/require.hpp"
#include "tests/oracles.hpp"
#include "tests/scripted_reader.hpp"

using fuzzing::Require;

// Layout: 1 byte of flags, 8 bytes of read sizes, 1 byte of needle length, the needle, then the
// file. The flags' low bit makes the read after the last byte fail, the next one reads the file
// as a regular file rather than a stream, and the rest choose how often to pass over the lines
// ahead of the needle's in bulk and read more.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  constexpr std::size_t kHeader = 10;
  if (size < kHeader) return 0;
  const bool readFails = (bytes[0] & 1) != 0;
  const auto source =
      (bytes[0] & 2) != 0 ? cmd::LineReader::Source::RegularFile : cmd::LineReader::Source::Stream;
  const unsigned skipEvery = (bytes[0] >> 2) % 8;
  const std::size_t needleSize = std::min<std::size_t>(bytes[9] % 8, size - kHeader);
  const std::string_view needle(reinterpret_cast<const char*>(bytes) + kHeader, needleSize);
  const std::string_view file(needle.data() + needleSize, size - kHeader - needleSize);

  // Sizes 1 to 256, then larger ones, cycling through the header.
  testing_support::ScriptedReader script(std::string(file), [bytes](std::size_t read) {
    return (std::size_t{bytes[1 + read % 8]} + 1) << (read % 3 * 4);
  });
  if (readFails) script.FailAt(file.size(), EIO);
  cmd::LineReader reader(script.Source(), source);

  const testing_support::PlainLines expected = testing_support::SplitPlainly(file, readFails);
  std::size_t next = 0;
  for (std::size_t round = 0;; ++round) {
    if (skipEvery != 0 && round % skipEvery == 0) {
      // Only whole pending lines may be passed over, and they are the next ones; with none left
      // before the one that holds the needle, more is read.
      const std::string_view pending = reader.Pending();
      const std::size_t found = pending.find(needle);
      const std::size_t lf = found == std::string_view::npos ? pending.rfind('\n')
                             : found == 0                    ? std::string_view::npos
                                                             : pending.rfind('\n', found - 1);
      const std::size_t size = lf == std::string_view::npos ? 0 : lf + 1;
      for (std::size_t k = 0;
           k < static_cast<std::size_t>(std::count(pending.begin(), pending.begin() + size, '\n'));
           ++k) {
        Require(next < expected.lines.size() && expected.lines[next].hasLf);
        Require(expected.lines[next].raw.find(needle) == std::string::npos);
        ++next;
      }
      reader.PassOver(size);
      if (reader.Pending().find('\n') == std::string_view::npos) reader.ReadMore();
    }
    const std::optional<std::string_view> line = reader.Next();
    if (!line) break;
    Require(next < expected.lines.size() && *line == expected.lines[next].text);
    ++next;
  }
  Require(next == expected.lines.size());
  Require(reader.ReadFailure() == expected.failure);
  Require(script.CallsAfterEnd() == 0);
  for (const auto& read : script.Reads()) {
    Require(read.size > 0 && read.size <= cmd::LineReader::kCapacity);
  }
  return 0;
}
