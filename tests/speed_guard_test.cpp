// Speed guarded by counts that do not drift with the machine's load: the instructions the whole
// run takes under callgrind, and the reads it makes of a regular file under strace. Built only
// where the tool is optimised and runs without the sanitizers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/case_name.hpp"
#include "tests/declarations.hpp"
#include "tests/measures.hpp"
#include "tests/needs.hpp"
#include "tests/run_tool.hpp"

namespace {

using testing_support::kPrompt;
using testing_support::LineNumbers;
using testing_support::Lines;
using testing_support::Need;
using testing_support::Needing;
using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunResult;
using testing_support::RunTool;
using testing_support::TempDir;

#ifdef STRUCTFIELDS_EMULATED
// The emulator counts about a million instructions a second: its runs are 40 times shorter.
constexpr long kShorter = 40;
#else
constexpr long kShorter = 1;
#endif

constexpr long kLines = 200000 / kShorter;

// The instructions counted under callgrind, or under the emulator; each CPU that has budgets
// has its own.
template <typename Base = testing::Test>
using Counted = Needing<Base, Need::Budgets>;

// The most instructions a case may take on each CPU that has budgets, set about a quarter above
// what it took there: on arm64 and s390x, over the emulator's shorter runs, where the first
// lines' work weighs more. s390x's hold for the build for z13 as well as z14's, which qemu's CPU
// runs where it has the vector enhancements.
struct Budget {
  double amd64;
  double arm64;
  double s390x;

  double Here() const {
#if defined(__aarch64__)
    return arm64;
#elif defined(__s390x__)
    return s390x;
#else
    return amd64;
#endif
  }
};

std::string Declarations() {
  std::string text;
  testing_support::AppendDeclarations(text, 0, kLines);
  return text;
}

// Counts the instructions a run of the tool executes: under callgrind, or under the emulator,
// one a translation block (tools/count_instructions.sh).
class InstructionCounter {
 public:
  // The tool's own program, which the emulator is started on here, not the script that starts
  // it.
  static std::string ToolItself() {
#ifdef STRUCTFIELDS_EMULATED
    return STRUCTFIELDS_BINARY_ITSELF;
#else
    return testing_support::ToolPath();
#endif
  }

  // The command that runs program and counts.
  std::vector<std::string> Command(const std::vector<std::string>& program = {ToolItself()}) const {
#ifdef STRUCTFIELDS_EMULATED
    return testing_support::Under(
        {"sh", STRUCTFIELDS_COUNT_INSTRUCTIONS, STRUCTFIELDS_ARCH, CountPath()}, program);
#else
    return testing_support::UnderCallgrind(program);
#endif
  }

  // The count of the run that Command made.
  double Count(const RunResult& result) const {
#ifdef STRUCTFIELDS_EMULATED
    static_cast<void>(result);
    const std::string count = ReadFile(CountPath());
    EXPECT_FALSE(count.empty()) << "no count in " << CountPath();
    return count.empty() ? 0 : std::stod(count);
#else
    const double count = testing_support::CallgrindCount(result.err);
    EXPECT_NE(count, 0) << result.err;
    return count;
#endif
  }

 private:
  std::string CountPath() const { return dir_.Path() + "/instructions"; }

  TempDir dir_;
};

// Runs command on a file that declares no struct of the name, so every line is numbered and the
// listing is empty, and checks that the tool did that work.
RunResult RunUnder(std::vector<std::string> command, const std::string& structName,
                   const std::string& path, long lines) {
  RunOptions options;
  options.argv = std::move(command);
  RunResult result = RunTool(structName + " " + path + "\n", options);
  EXPECT_TRUE(result.out == std::string(kPrompt) + LineNumbers(lines) + "[]\n")
      << result.out.size() << " bytes out";
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  return result;
}

double WholeRunInstructions(const std::string& text, const std::string& structName) {
  TempDir dir;
  const std::string path = dir.Write("input.txt", text);
  const long lines = std::count(text.begin(), text.end(), '\n');
  const InstructionCounter counter;
  return counter.Count(RunUnder(counter.Command(), structName, path, lines));
}

// What the counts leave out: a run on an empty file, so that the start-up, 0.3 million
// instructions under callgrind, weighs on these short runs no more than on long ones.
double StartUp() {
  static const double startUp = WholeRunInstructions("", "Target");
  return startUp;
}

double ToolInstructions(const std::string& text, const std::string& structName) {
  return WholeRunInstructions(text, structName) - StartUp();
}

struct GuardCase {
  const char* name;
  std::function<std::string()> text;
  std::string structName;
  // The most instructions the run may take a line of the text, or a byte where perByte is set.
  Budget budget;
  bool perByte = false;
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class InstructionBudgetTest : public Counted<testing::TestWithParam<GuardCase>> {};

TEST_P(InstructionBudgetTest, WholeRunStaysWithinItsBudget) {
  const GuardCase& c = GetParam();
  const std::string text = c.text();
  const double units = c.perByte ? static_cast<double>(text.size())
                                 : static_cast<double>(std::count(text.begin(), text.end(), '\n'));
  const double each = ToolInstructions(text, c.structName) / units;
  EXPECT_LE(each, c.budget.Here());
  std::cout << c.name << ": " << each << " instructions a " << (c.perByte ? "byte" : "line")
            << "\n";
}

// Lines made by one of the shapes of tests/declarations.hpp.
std::function<std::string()> Shaped(long count, std::string (*line)(long)) {
  return [count, line] { return Lines(count, line); };
}

// A line of 16 KiB at every place of which a name "a...ab" of 2 or 4 KiB nearly stands.
std::string NearMissLine(long) { return testing_support::RunThenLine(16383, 'a', 'b'); }

// Measured with the declaration search of jumps between the texts' next places and the dense
// pass; what the search before it took is in doc/performance.md.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstructionBudgetTest,
    testing::Values(
        // Every line examined on its own takes 222.
        GuardCase{.name = "Declarations",
                  .text = Declarations,
                  .structName = "Target",
                  .budget = {testing_support::kTypicalInstructionsALine, 31, 31}},
        // Code with "type", "struct", "return", "string", tags and names that share first and
        // last letters with the name, which it lacks.
        GuardCase{.name = "CodeLikeWithoutTheName",
                  .text = Shaped(kLines, testing_support::CodeLikeLine),
                  .structName = "Target",
                  .budget = {testing_support::kTypicalInstructionsALine, 31, 30}},
        // The name's first letter on every line, never the name: measured at 8.7; a candidate
        // test cut down to the first byte takes 164.
        GuardCase{.name = "FirstLetterOfTheNameEverywhere",
                  .text = Shaped(kLines, testing_support::FirstLetterEverywhereLine),
                  .structName = "Target",
                  .budget = {12, 23, 22}},
        // The name on every line, never the rest: measured at 9.9; the name
        // alone driving the skip took 709.
        GuardCase{.name = "NameOnEveryLine",
                  .text = Shaped(kLines, testing_support::NameALine),
                  .structName = "a",
                  .budget = {13, 24, 23}},
        // Each line holds two of the three texts: measured at 31.9 (36.6 with each text's byte
        // looked for alone loaded again at its place in the window, 39.2 by the pairs alone, 41.2
        // with the step's bytes loaded again for each text); cat -n takes 330. The dense pass that
        // compared every byte of each window took 117.
        GuardCase{.name = "TwoOfTheThreeOnEveryLine",
                  .text = Shaped(kLines, testing_support::TwoOfThreeLine),
                  .structName = "Target",
                  .budget = {35, 43, 50}},
        // Each line holds the bytes the dense pass looks for first of all three texts, and two
        // texts at most, so that it turns down a line a step and takes another byte for each
        // text: measured at 46.1; comparing the windows whole in its place took 101, and
        // checking every such line 179.
        GuardCase{.name = "EveryPairOnEveryLine",
                  .text = Shaped(kLines, testing_support::EveryPairLine),
                  .structName = "Target",
                  .budget = {58, 65, 125}},
        // Every pair of each text on every line: the dense pass takes another byte for each text,
        // and where that fails too, compares the windows whole. Measured at 150.
        GuardCase{.name = "EveryPairOfEachTextOnEveryLine",
                  .text = Shaped(kLines, testing_support::EveryPairOfEachTextLine),
                  .structName = "Target",
                  .budget = {190, 225, 340}},
        // A short dense stretch in every buffer, then code, which the jumps take again.
        GuardCase{.name = "DenseStretchThenCode",
                  .text = Shaped(kLines, testing_support::DenseThenSparseLine),
                  .structName = "Target",
                  .budget = {30, 40, 41}},
        // A name a little longer than its window, checked whole on every line.
        GuardCase{.name = "NameCheckedWholeOnEveryLine",
                  .text = Shaped(kLines, testing_support::NearlyTheNameLine),
                  .structName = std::string(20, 'a') + "b",
                  .budget = {23, 43, 43}},
        // A long name whose first 16 bytes every line holds, with "type" and "struct".
        GuardCase{.name = "LongRunNameNearlyOnEveryLine",
                  .text = Shaped(kLines / 10, testing_support::TypeStructAndARunLine),
                  .structName = std::string(255, 'a') + "b",
                  .budget = {160, 365, 375}},
        // The pair the name's filter looks for on every line, the name on none: measured at
        // 18.5 (17.7 with the compare of a picked step inline); comparing every byte of the
        // window in each step the filter picks took 29.8.
        GuardCase{.name = "FilterPairOnEveryLine",
                  .text = Shaped(kLines, testing_support::CommonPairLine),
                  .structName = "Zabcdefghijklmnq",
                  .budget = {22, 44, 44}},
        // A one-letter name that every "type" and "struct" holds: measured at 31.6 (83 with
        // every byte of each window compared).
        GuardCase{.name = "LetterOfTypeAndStruct",
                  .text = Shaped(kLines, testing_support::TypeOrStructLine),
                  .structName = "t",
                  .budget = {40, 48, 58}},
        // A name that is the tail of "struct": measured at 31.6 (94).
        GuardCase{.name = "TailOfStruct",
                  .text = Shaped(kLines, testing_support::TypeOrStructLine),
                  .structName = "ruct",
                  .budget = {40, 48, 58}},
        // Short runs of the name's first letter: measured at 12.4.
        GuardCase{
            .name = "ShortRunsOfTheFirstLetter",
            .text = Shaped(kLines,
                           [](long k) { return testing_support::RunOfTheFirstLetterLine(k, 16); }),
            .structName = "Target",
            .budget = {16, 30, 30}},
        // Runs of 4,000 of the name's first letter: measured at 0.44 a byte.
        GuardCase{.name = "LongRunsOfTheFirstLetter",
                  .text = Shaped(1000 / kShorter,
                                 [](long k) {
                                   return testing_support::RunOfTheFirstLetterLine(k, 4000);
                                 }),
                  .structName = "Target",
                  .budget = {0.6, 0.8, 0.8},
                  .perByte = true},
        // A 4 KiB name that the lines hold at their ends: measured at 1.2 a byte;
        // a search by the first byte, compared whole at each place, took 461.
        GuardCase{.name = "LongNameNearlyEverywhere",
                  .text = Shaped(200 / kShorter, NearMissLine),
                  .structName = std::string(4095, 'a') + "b",
                  .budget = {3, 14.5, 16},
                  .perByte = true}),
    testing_support::CaseName<GuardCase>);

// Doubling a name that the lines nearly hold adds work in proportion to the name once a line at
// most, not to the name times the text: measured at 1,470 instructions a byte added to the name,
// where a search by the first byte added 259,000.
using InstructionScalingTest = Counted<>;

TEST_F(InstructionScalingTest, LongerNameAddsLittleMoreThanItsOwnLength) {
  const std::string text = Lines(200 / kShorter, NearMissLine);
  const double shorter = ToolInstructions(text, std::string(2047, 'a') + "b");
  const double longer = ToolInstructions(text, std::string(4095, 'a') + "b");
  const double perAddedByte = (longer - shorter) / 2048;
  EXPECT_LE(perAddedByte, 5000);
  std::cout << "instructions a byte added to the name: " << perAddedByte << "\n";
}

// The lines of a struct that never closes cost fewer instructions than cat -n takes to number
// them: comment lines, which give no record, are dropped at the cost of a prefix test.
using CatComparisonTest = Needing<testing::Test, Need::Native, Need::Valgrind>;

TEST_F(CatComparisonTest, StructBodyCostsLessThanCatNumberingIt) {
  const std::string text = Lines(kLines, testing_support::DeclaringCommentLine);
  TempDir dir;
  const std::string path = dir.Write("comments.txt", text);
  RunOptions options;
  const InstructionCounter counter;
  options.argv = counter.Command({"cat", "-n", path});
  const double cat = counter.Count(RunTool("", options));
  options.argv = counter.Command();
  const RunResult ours = RunTool("Target " + path + "\n", options);
  EXPECT_TRUE(ours.out == std::string(kPrompt) + LineNumbers(kLines) + "[]\n");
  const double tool = counter.Count(ours);
  EXPECT_LE(tool, cat);
  std::cout << "instructions a line: " << tool / kLines << ", cat -n " << cat / kLines << "\n";
}

// A struct named Target whose body meets a worst case of the body's work: the run takes at most
// instructions a line, and its peak memory above a run on a tiny file is at most bytes a field.
struct BodyCase {
  const char* name;
  std::string (*fieldLine)(long);
  long fields;
  Budget instructions;
  double bytes;
  bool opens = true;
};

void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

// Runs command on the struct, and checks that every line of the struct was numbered and a
// listing of records written.
RunResult RunOnStruct(const RunOptions& options, const BodyCase& c, const std::string& path) {
  RunResult result = RunTool("Target " + path + "\n", options);
  const std::string numbered = std::string(kPrompt) + LineNumbers(c.fields + (c.opens ? 2 : 1));
  EXPECT_TRUE(result.out.starts_with(numbered + "[{") && result.out.ends_with("]}]\n"))
      << result.out.size() << " bytes out";
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  return result;
}

class StructBodyFixture : public testing::TestWithParam<BodyCase> {
 protected:
  const BodyCase& c = GetParam();
  TempDir dir;
  const std::string text = testing_support::StructFile(c.fields, c.fieldLine, c.opens);
  const std::string path = dir.Write("struct.txt", text);
};

using StructBodyInstructionTest = Counted<StructBodyFixture>;

TEST_P(StructBodyInstructionTest, InstructionsALineWithinBudget) {
  const InstructionCounter counter;
  RunOptions options;
  options.argv = counter.Command();
  const double lines = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
  const double instructions = (counter.Count(RunOnStruct(options, c, path)) - StartUp()) / lines;
  EXPECT_LE(instructions, c.instructions.Here());
  std::cout << c.name << ": " << instructions << " instructions a line\n";
}

using StructBodyMemoryTest = Needing<StructBodyFixture, Need::Native>;

TEST_P(StructBodyMemoryTest, BytesAFieldWithinBudget) {
  RunOptions measuring;
  measuring.measureMemory = true;
  const RunResult tiny = RunTool("Target " + dir.Write("tiny.txt", "x\n") + "\n", measuring);
  const RunResult measured = RunOnStruct(measuring, c, path);
  const double bytes = 1024.0 * static_cast<double>(measured.maxRssKiB - tiny.maxRssKiB) /
                       static_cast<double>(c.fields);
  EXPECT_LE(bytes, c.bytes);
  std::cout << c.name << ": " << bytes << " bytes a field\n";
}

// Measured, instructions a line and bytes a field, against the records of a string a word:
// LinesOfBraces 4,100 and 4,250 (112,000 and 4,110: a memchr a brace), PaddedLines 662 and 32
// (794 with ASCII steps that took a whole step or none; 2,590 and 139), UnicodePaddedLines 1,320
// and 33 (2,170 a character at a time, and 6,390 and 139 each character decoded),
// BraceNeverOpens and ShortFields 230 and 43 (326 split a line at a time; 1,990 and 172),
// EightWordTags 688 and 179 (4,950 and 571), Untagged 168 and 22 (273 split a line at a time,
// 1,040 and 91), BracePairs 403 and 33 (1,660 and 139), TagsOfSpaces 169,000 and 70,700 (8.2
// million and 2.1 million: an allocation an empty word), OneLetterFields 151 and 4.5 (222 split a
// line at a time; 203 and 8.7, each kept as its listing), NoBreakSpaceThenTabs 88,000 and 95 to
// 444 (412,000 with the trim's ASCII skip only before the first character of two bytes),
// AccentedWords 325 and 32 (561 with a call to the trim for each word), DeepIndents 170 and 22
// (309 split a line at a time; 350 with the indent past four tabs a byte at a time out of line),
// DeepIndentsBeforeLongerFields 179 and 21.5 (368 a line at a time; 360 with an end the trim need
// not take passed at once, which cost PaddedLines 9 and timed the same), NoBreakSpacesBetweenWords
// 368 and 33. On arm64 UnicodePaddedLines takes 1,240; OneLetterFields, DeepIndents, Untagged and
// ShortFields 156, 166, 165 and 216. On s390x, whose lines are split one at a time, those four
// take 283, 408, 382 and 489.
const auto kBodyCases =
    testing::Values(BodyCase{.name = "LinesOfBraces",
                             .fieldLine = testing_support::BracesFieldLine,
                             .fields = 2000 / kShorter,
                             .instructions = {5000, 5300, 18500},
                             .bytes = 5100},
                    BodyCase{.name = "PaddedLines",
                             .fieldLine = testing_support::PaddedFieldLine,
                             .fields = 200000 / kShorter,
                             .instructions = {780, 740, 1600},
                             .bytes = 40},
                    BodyCase{.name = "UnicodePaddedLines",
                             .fieldLine = testing_support::UnicodePaddedFieldLine,
                             .fields = 200000 / kShorter,
                             .instructions = {1700, 1550, 3080},
                             .bytes = 40},
                    BodyCase{.name = "AccentedWords",
                             .fieldLine = testing_support::AccentedFieldLine,
                             .fields = 200000 / kShorter,
                             .instructions = {400, 420, 620},
                             .bytes = 50},
                    BodyCase{.name = "DeepIndents",
                             .fieldLine = testing_support::DeepIndentFieldLine,
                             .fields = 200000 / kShorter,
                             .instructions = {205, 200, 490},
                             .bytes = 50},
                    BodyCase{.name = "DeepIndentsBeforeLongerFields",
                             .fieldLine = testing_support::DeepIndentLongerFieldLine,
                             .fields = 200000 / kShorter,
                             .instructions = {215, 210, 620},
                             .bytes = 50},
                    BodyCase{.name = "NoBreakSpacesBetweenWords",
                             .fieldLine = testing_support::NoBreakSpaceSeparatedFieldLine,
                             .fields = 200000 / kShorter,
                             .instructions = {480, 500, 700},
                             .bytes = 50},
                    BodyCase{.name = "BraceNeverOpens",
                             .fieldLine = testing_support::ShortFieldLine,
                             .fields = 200000 / kShorter,
                             .instructions = {275, 260, 595},
                             .bytes = 50,
                             .opens = false},
                    BodyCase{.name = "ShortFields",
                             .fieldLine = testing_support::ShortFieldLine,
                             .fields = 200000 / kShorter,
                             .instructions = {275, 260, 600},
                             .bytes = 50},
                    BodyCase{.name = "EightWordTags",
                             .fieldLine = testing_support::LongTagFieldLine,
                             .fields = 200000 / kShorter,
                             .instructions = {840, 860, 1525},
                             .bytes = 200},
                    BodyCase{.name = "Untagged",
                             .fieldLine = testing_support::UntaggedFieldLine,
                             .fields = 200000 / kShorter,
                             .instructions = {205, 200, 460},
                             .bytes = 28},
                    BodyCase{.name = "BracePairs",
                             .fieldLine = testing_support::BracePairFieldLine,
                             .fields = 200000 / kShorter,
                             .instructions = {485, 470, 645},
                             .bytes = 40},
                    BodyCase{.name = "NoBreakSpaceThenTabs",
                             .fieldLine = testing_support::NoBreakSpaceThenTabsFieldLine,
                             .fields = 600 / kShorter,
                             .instructions = {110000, 69000, 228000},
                             // Each line is 32 KB, and one kept would take that much; on 600
                             // fields the peak memory varies by up to 260 KiB, 440 bytes a field.
                             .bytes = 4096},
                    BodyCase{.name = "OneLetterFields",
                             .fieldLine = testing_support::OneLetterFieldLine,
                             .fields = 1000000 / kShorter,
                             .instructions = {180, 185, 340},
                             .bytes = 6},
                    BodyCase{.name = "TagsOfSpaces",
                             .fieldLine = testing_support::SpacesTagFieldLine,
                             .fields = 300 / kShorter,
                             .instructions = {205000, 61000, 210000},
                             .bytes = 78000});
INSTANTIATE_TEST_SUITE_P(Shapes, StructBodyInstructionTest, kBodyCases,
                         testing_support::CaseName<BodyCase>);
INSTANTIATE_TEST_SUITE_P(Shapes, StructBodyMemoryTest, kBodyCases,
                         testing_support::CaseName<BodyCase>);

// Measured at 17.5 a MiB, the reads of 64 KiB placed in step with the file's pages; reads of
// 4 KiB make 257.
constexpr double kReadsPerMiB = 24;

using SystemCallTest = Needing<testing::Test, Need::Native, Need::Strace>;

// The sizes that the reads of the file named name ask for, from strace's trace of the calls:
// the reads of the descriptor it was opened on, after its opening.
std::vector<long> ReadsOfFile(const std::string& calls, const std::string& name) {
  std::smatch opened;
  const bool found = std::regex_search(
      calls, opened, std::regex("openat\\([^\\n]*/" + name + "\", O_RDONLY[^\\n]*\\) = ([0-9]+)"));
  EXPECT_TRUE(found) << calls;
  return found ? testing_support::ReadSizes(opened.suffix().str(), opened[1].str())
               : std::vector<long>{};
}

TEST_F(SystemCallTest, ReadsPerMebibyteOfARegularFile) {
  TempDir dir;
  const std::string text = Declarations();
  const std::string path = dir.Write("declarations.txt", text);
  const std::string trace = dir.Path() + "/trace";
  RunUnder(testing_support::UnderStrace(trace, {testing_support::ToolPath()}), "Target", path,
           kLines);
  const std::string calls = ReadFile(trace);
  const std::size_t reads = ReadsOfFile(calls, "declarations.txt").size();
  const double perMiB = static_cast<double>(reads) / (static_cast<double>(text.size()) / (1 << 20));
  EXPECT_LE(perMiB, kReadsPerMiB);
  std::cout << "reads a MiB: " << perMiB << "\n";
}

// A stream is read 4,096 bytes at a time after a long line as before it: reads that shrank back
// to the buffer's first 4,096 bytes asked for a few bytes after each unfinished line.
TEST_F(SystemCallTest, FifoReadsAsk4096AfterALongLine) {
  TempDir dir;
  std::string text = std::string(50000, 'x') + "\n";
  for (int k = 0; k < 20000; ++k) text += "\tvalue" + std::to_string(k) + " int `json:\"v\"`\n";
  const std::string file = dir.Write("long.txt", text);
  const std::string fifo = dir.Path() + "/fifo";
  const testing_support::FifoWriter writer(fifo, file);
  const std::string trace = dir.Path() + "/trace";
  RunUnder(testing_support::UnderStrace(trace, {testing_support::ToolPath()}), "Target", fifo,
           20001);
  const std::string calls = ReadFile(trace);
  const std::vector<long> sizes = ReadsOfFile(calls, "fifo");
  EXPECT_GE(sizes.size(), text.size() / 4096);
  EXPECT_EQ(std::count(sizes.begin(), sizes.end(), 4096), std::ssize(sizes)) << calls;
}

// Answers in a regular file are read a block at a time, however long: a 32 KiB name took one
// read each byte, 32,769 in all.
TEST_F(SystemCallTest, AnswersFromARegularFileTakeAFewReads) {
  TempDir dir;
  const std::string path = dir.Write("t.txt", "x\n");
  const std::string answers = dir.Write("answers.txt", std::string(32768, 'N') + " " + path + "\n");
  const std::string trace = dir.Path() + "/trace";
  RunOptions options;
  options.argv = testing_support::UnderStrace(trace, {testing_support::ToolPath()});
  options.stdinPath = answers;
  const RunResult result = RunTool("", options);
  EXPECT_EQ(result.out, std::string(kPrompt) + "1\n[]\n");
  EXPECT_LE(testing_support::ReadSizes(ReadFile(trace), "0").size(), 2u);
}

}  // namespace
