#include "cmd/struct_lines/struct_line.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "tests/scripted_reader.hpp"

namespace {

using Source = cmd::LineReader::Source;
using testing_support::kBothSources;
using testing_support::ScriptedReader;

// Lines of every length to past the 64 bytes the short search takes, a brace of either kind at
// every place, runs of braces as long as a register and either side of it from byte 0 and from
// byte 16, CRs before some LFs and a last line without LF, in reads of every kind: each line and
// its braces as the reader's Next and a plain count of the line give them.
TEST(StructLineTest, LinesAndTheirBracesAsNextAndACountGiveThem) {
  std::string text;
  for (std::size_t size = 0; size <= 80; ++size) {
    for (std::size_t at = 0; at <= size; ++at) {
      std::string line(size, 'x');
      if (at < size) line[at] = at % 2 == 0 ? '{' : '}';
      text += line + (size % 3 == 0 ? "\r\n" : "\n");
    }
  }
  for (const std::size_t run : {15, 16, 17, 32}) {
    for (const std::size_t indent : {0, 16}) {
      text += std::string(indent, ' ') + std::string(run, '{') + std::string(run, '}') + " f\n";
      text +=
          std::string(indent, '\t') + std::string(run, '}') + "x" + std::string(run, '{') + "\n";
    }
  }
  text += "{}{last";
  for (const Source source : kBothSources) {
    for (const std::size_t chunkSize : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
      ScriptedReader plainFile(text, chunkSize);
      cmd::LineReader plain(plainFile.Source(), source);
      ScriptedReader file(text, chunkSize);
      cmd::LineReader reader(file.Source(), source);
      for (std::size_t k = 0;; ++k) {
        utils::Braces braces;
        const std::optional<std::string_view> line = cmd::NextStructLine(reader, braces);
        const std::optional<std::string_view> expected = plain.Next();
        ASSERT_EQ(line, expected) << "line " << k << ", reads of " << chunkSize;
        if (!line) break;
        ASSERT_EQ(braces.opened, static_cast<std::size_t>(std::ranges::count(*line, '{')))
            << "line " << k << ", reads of " << chunkSize;
        ASSERT_EQ(braces.closed, static_cast<std::size_t>(std::ranges::count(*line, '}')))
            << "line " << k << ", reads of " << chunkSize;
      }
    }
  }
}

}  // namespace
