#include "cmd/struct_lines/short_fields.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "utils/split_struct_field.hpp"
#include "vectors/native.hpp"
#include "vectors/word.hpp"

namespace {

// A record as text, so that a failure shows it.
std::string Shown(const types::Field& field) {
  return "{" + std::string(field.Name) + "|" + std::string(field.Type) + "|" +
         std::string(field.Metadata) + "}";
}

std::string Shown(const std::optional<types::Field>& field) {
  return field ? Shown(*field) : "none";
}

// The records a run gives from bytes, shown, and the bytes it passed.
struct Run {
  std::vector<std::string> records;
  std::size_t passed;
};

template <typename V>
Run RunOver(std::string_view bytes) {
  Run run;
  run.passed = cmd::ShortFieldLines<V>(
      bytes, [&run](const types::Field& field) { run.records.push_back(Shown(field)); });
  return run;
}

// Each kind of lanes that every CPU of this kind runs: the word's, and the baseline's.
template <typename V>
class ShortFieldsTest : public testing::Test {};

using Kinds = testing::Types<vectors::Word, vectors::Native>;
TYPED_TEST_SUITE(ShortFieldsTest, Kinds);

// A line that ends every run, after the line tested: its brace is no byte of one.
constexpr std::string_view kBraced = "ID struct{} `json:\"id\"`\n";

struct LineCase {
  std::string_view line;
  bool taken;
};

// Lines a run takes, each giving the split's own record, and lines it leaves to the split: a
// byte of any other kind, a tab after the first word and before the tag, a comment, the struct's
// own "type" line, and a line with no word before its tag or none at all.
constexpr LineCase kLines[] = {
    {"a", true},
    {"ID int", true},
    {"\t\t\t\t\t\tID0 int", true},
    {"  \t ID  int", true},
    {"Name string extra words", true},
    {"Name    ", true},
    {"Name string   ", true},
    {"a/b *c", true},
    {"x//", true},
    {"types", true},
    {"~", false},
    {"|x", false},
    {"DEL\x7F", false},
    {"caf\xC3\xA9 int", false},
    {"a\xC2\xA0", false},
    {"ID\tint", false},
    {"ID int\t", false},
    {"ID int\r", false},
    {"ID\vint", false},
    {"{", false},
    {"}", false},
    {"ID `x`", true},
    {"\tID int `json:\"id\"`", true},
    {"  ID   int   `a  b` \t ", true},
    {"ID `a\tb`\t", true},
    {"a b c `t` d", true},
    {"ID`x`", true},
    {"ID int`", true},
    {"ID ``", true},
    {"ID `x` `y`", true},
    {"`x`", false},
    {"\t `x` y", false},
    {"ID\t`x`", false},
    {"ID `x{`", false},
    {"ID `x}`", false},
    {"ID `caf\xC3\xA9`", false},
    {"// a comment", false},
    {"\t/* a comment */", false},
    {"/", true},
    {"type", false},
    {"\ttype X", false},
    {"", false},
    {" \t ", false},
};

TYPED_TEST(ShortFieldsTest, TakesTheLinesOfPlainWordsAsTheSplitDoes) {
  for (const LineCase& c : kLines) {
    const std::string line(c.line);
    std::string bytes = line + "\n";
    while (bytes.size() < 2 * cmd::short_fields::kStep) bytes += kBraced;
    const Run run = RunOver<TypeParam>(bytes);
    if (!c.taken) {
      EXPECT_EQ(run.passed, 0u) << testing::PrintToString(line);
      EXPECT_TRUE(run.records.empty()) << testing::PrintToString(line);
      continue;
    }
    EXPECT_EQ(run.passed, line.size() + 1) << testing::PrintToString(line);
    const std::optional<types::Field> split = utils::SplitStructField(line);
    ASSERT_TRUE(split) << testing::PrintToString(line);
    EXPECT_EQ(run.records, std::vector<std::string>{Shown(*split)}) << testing::PrintToString(line);
  }
}

// A line is taken where its LF stands in 64 bytes from its start: the line a step's end cuts is
// taken by the step that starts with it, and a run stops at a line of 64 bytes or more, or at
// one that fewer than 64 bytes hold from its start.
TYPED_TEST(ShortFieldsTest, TakesEachLineThatAStepFromItsStartHolds) {
  const std::string tail(80, 'z');
  for (std::size_t size = 58; size <= 66; ++size) {
    const std::string line = std::string(size, 'x') + "\n";
    const std::size_t taken = size < 64 ? size + 1 : 0;
    EXPECT_EQ(RunOver<TypeParam>(line + tail).passed, taken) << size;
    const std::string last = "a\n" + line;
    EXPECT_EQ(RunOver<TypeParam>(last + tail).passed, 2 + taken) << size;
    // The first step holds both lines; or the second line is left for a step of its own, which
    // it fills where it is of 63 bytes and its LF.
    const bool bothTaken = last.size() == 64 || size + 1 == 64;
    const std::size_t lastTaken = last.size() < 64 ? 0 : bothTaken ? last.size() : 2;
    EXPECT_EQ(RunOver<TypeParam>(last).passed, lastTaken) << size;
  }
}

// Whether a line is one a run takes where its step holds it, as the lines of a run are told:
// bytes from '!' to 'z', spaces, and tabs before the first word or after the first backtick.
bool IsRunLine(std::string_view line) {
  bool wordSeen = false;
  bool tagSeen = false;
  for (const char byte : line) {
    if (byte == '\t' && wordSeen && !tagSeen) return false;
    if (byte == ' ' || byte == '\t') continue;
    if (byte < '!' || byte > 'z') return false;
    wordSeen = true;
    tagSeen = tagSeen || byte == '`';
  }
  return true;
}

// Random lines of plain words and of every other kind of byte, of every length to past a step,
// taken in turns as the scan takes them: a run where one may start, and one line split where it
// stops. The records are those of every line split. Where a run stops at a line of its kind
// that gives a record, its step's end cut the line: a run that starts at it takes it.
TYPED_TEST(ShortFieldsTest, RunsAndSplitsInTurnGiveEveryLinesRecord) {
  const std::string alphabet = "ab ty pe/*`{}\t\r\xC2\xA0";
  std::mt19937 random(27);
  for (int round = 0; round < 300; ++round) {
    std::string file;
    const std::size_t lines = random() % 200;
    for (std::size_t k = 0; k < lines; ++k) {
      const std::size_t size = random() % 4 == 0 ? random() % 70 : random() % 12;
      const bool plain = random() % 3 != 0;
      for (std::size_t b = 0; b < size; ++b) {
        file += plain ? "ab  type`"[random() % 9] : alphabet[random() % alphabet.size()];
      }
      if (plain && random() % 4 == 0) file.insert(file.size() - size, std::string(size % 7, '\t'));
      file += '\n';
    }
    std::vector<std::string> expected;
    for (std::string_view all = file; !all.empty();) {
      const std::string_view line = all.substr(0, all.find('\n'));
      expected.push_back(Shown(utils::SplitStructField(line)));
      all.remove_prefix(line.size() + 1);
    }
    std::vector<std::string> got;
    for (std::string_view rest = file; !rest.empty();) {
      const Run run = RunOver<TypeParam>(rest);
      got.insert(got.end(), run.records.begin(), run.records.end());
      rest.remove_prefix(run.passed);
      if (rest.empty()) break;
      const std::string_view line = rest.substr(0, rest.find('\n'));
      const std::optional<types::Field> split = utils::SplitStructField(line);
      if (IsRunLine(line) && split && line.size() < 64 && rest.size() >= 64) {
        ASSERT_GT(RunOver<TypeParam>(rest).passed, line.size()) << "round " << round;
      }
      got.push_back(Shown(split));
      rest.remove_prefix(line.size() + 1);
    }
    ASSERT_EQ(got, expected) << "round " << round;
  }
}

}  // namespace
