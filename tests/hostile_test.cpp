// Hostile input: whatever the bytes, the exact output, the right status, and memory bounded by
// the line buffer and the records.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <random>
#include <string>

#include "tests/case_name.hpp"
#include "tests/declarations.hpp"
#include "tests/run_tool.hpp"

namespace {

using testing_support::kPrompt;
using testing_support::LineNumbers;
using testing_support::ReportLine;
using testing_support::RunResult;
using testing_support::TempDir;

RunResult Measured(const std::string& answers) {
  testing_support::RunOptions options;
  options.measureMemory = true;
  return testing_support::RunTool(answers, options);
}

// What a run on a tiny file holds at its peak: the program, its runtime and its buffers.
long BaselineRssKiB() {
  static const long baseline = [] {
    TempDir dir;
    return Measured("T " + dir.Write("tiny.txt", "x\n") + "\n").maxRssKiB;
  }();
  return baseline;
}

// Room for the variation between runs and for what a failure report loads to unwind the stack;
// far less than any file's size here.
constexpr long kSlackKiB = 2048;

// The sanitizers' allocator pads every allocation with guard bytes of its own.
#ifdef STRUCTFIELDS_SANITIZED
constexpr long kAllocationFactor = 4;
#else
constexpr long kAllocationFactor = 1;
#endif

int CountLines(const std::string& bytes) {
  int lines = 0;
  for (const char byte : bytes) lines += byte == '\n' ? 1 : 0;
  return lines + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

// What a run is given and what it must give back.
struct HostileRun {
  std::string answers;
  // What follows the prompt on standard output.
  std::string listing;
  // The report's first line; empty for a success, which leaves standard error empty too.
  std::string report = {};
};

struct HostileCase {
  const char* name;
  // Writes the fixtures into the folder and gives the run on them.
  std::function<HostileRun(const TempDir&)> arrange;
  // What the records collected may take on top of the baseline.
  long recordsKiB = 0;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileInputTest : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileInputTest, ExactOutputAndBoundedMemory) {
  TempDir dir;
  const HostileRun run = GetParam().arrange(dir);
  const RunResult result = Measured(run.answers);
  const std::string out = std::string(kPrompt) + run.listing;
  if (run.report.empty()) {
    testing_support::ExpectSuccess(result, out);
  } else {
    testing_support::ExpectReport(result, out, run.report);
  }
  EXPECT_LE(result.maxRssKiB,
            BaselineRssKiB() + kSlackKiB + GetParam().recordsKiB * kAllocationFactor)
      << "baseline " << BaselineRssKiB() << " KiB";
}

// A first line over the limit: no number, the empty listing, the failure, and no more memory
// than the line buffer holds, however long the line.
HostileRun FirstLineOverTheLimit(const TempDir& dir, const std::string& content) {
  const std::string path = dir.Write("wide.txt", content);
  return {.answers = "T " + path + "\n",
          .listing = "[]\n",
          .report = ReportLine("read", path, testing_support::kLineTooLong)};
}

HostileRun FiftyMegabytesOfRandomBytes(const TempDir& dir) {
  std::mt19937 random(20261222);
  std::string bytes(50 << 20, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  // No line of random bytes holds all three of the name, "type" and "struct".
  return {.answers = "Qz7Jx9Vw " + dir.Write("random.bin", bytes) + "\n",
          .listing = LineNumbers(CountLines(bytes)) + "[]\n"};
}

constexpr long kFields = 200000;

HostileRun StructOfTwoHundredThousandFields(const TempDir& dir) {
  const std::string file = testing_support::StructFile(kFields, testing_support::TaggedFieldLine);
  return {.answers = "Target " + dir.Write("big.txt", file) + "\n",
          .listing = LineNumbers(kFields + 2) + testing_support::TaggedListing(kFields)};
}

// The records' last block of 2 MiB, which a huge page holds whole however little of it they fill.
constexpr long kLastBlockKiB = 2048;

// A record takes the bytes of its listing, and a space before it: the last is the longest.
const long kLongestRecord =
    static_cast<long>(testing_support::TaggedFieldRecord(kFields - 1).size()) + 1;

HostileRun MegabyteOfWhiteSpaceBeforeTheFirstAnswer(const TempDir& dir) {
  std::string spaces;
  const std::string kinds[] = {" ", "\t", "\n", "\r\n", "\xE3\x80\x80", "\xC2\xA0"};
  for (std::size_t k = 0; spaces.size() < (1 << 20); ++k) spaces += kinds[k % 6];
  const std::string path = dir.Write("t.txt", "type T struct {\n\tA int\n}\n");
  return {.answers = spaces + "T" + spaces.substr(0, 1000) + path + "\n",
          .listing = LineNumbers(3) + "[{A int []}]\n"};
}

// Folders of 200-byte names down to a file whose path is exactly length bytes long.
std::string DeepPath(const TempDir& dir, std::size_t length, bool create) {
  std::string path = dir.Path();
  while (length - path.size() > 255) {
    path.append("/").append(200, 'd');
    if (create) {
      EXPECT_EQ(mkdir(path.c_str(), 0700), 0) << path.size();
    }
  }
  path += '/';
  path.append(length - path.size(), 'f');
  EXPECT_EQ(path.size(), length);
  return path;
}

const std::string kNul(1000, '\0');

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileInputTest,
    testing::Values(
        HostileCase{.name = "FiftyMegabytesOfRandomBytes", .arrange = FiftyMegabytesOfRandomBytes},
        HostileCase{
            .name = "NulBytesAreTextLikeAnyOther",
            .arrange = [](const TempDir& dir) -> HostileRun {
              const std::string path = dir.Write(
                  "nul.txt", kNul + "\ntype T struct {\n\t" + kNul + " int `" + kNul + "`\n}\n\n");
              return {.answers = "T " + path + "\n",
                      .listing = LineNumbers(4) + "[{" + kNul + " int [`" + kNul + "`]}]\n"};
            }},
        HostileCase{.name = "AFileOfNulBytesIsOneLineOverTheLimit",
                    .arrange =
                        [](const TempDir& dir) {
                          return FirstLineOverTheLimit(dir, std::string(1 << 20, '\0'));
                        }},
        HostileCase{.name = "TenMegabyteLine",
                    .arrange =
                        [](const TempDir& dir) {
                          return FirstLineOverTheLimit(
                              dir, std::string(10 << 20, 'x') + "\ntype T struct {\n\tA int\n}\n");
                        }},
        HostileCase{.name = "StructOfTwoHundredThousandFields",
                    .arrange = StructOfTwoHundredThousandFields,
                    .recordsKiB = kFields * kLongestRecord / 1024 + kLastBlockKiB},
        HostileCase{.name = "AMegabyteOfWhiteSpaceBeforeTheFirstAnswer",
                    .arrange = MegabyteOfWhiteSpaceBeforeTheFirstAnswer},
        HostileCase{.name = "UnfinishedSequenceAtTheVeryEndOfTheAnswers",
                    .arrange = [](const TempDir& dir) -> HostileRun {
                      dir.Write("f\xEF\xBF\xBD\xEF\xBF\xBD", "type T struct {\n\tA int\n}\n");
                      return {.answers = "T " + dir.Path() + "/f\xE2\x82",
                              .listing = LineNumbers(3) + "[{A int []}]\n"};
                    }},
        HostileCase{
            .name = "PathOf4095BytesOpens",
            .arrange = [](const TempDir& dir) -> HostileRun {
              const std::string path = DeepPath(dir, 4095, true);
              dir.Write(path.substr(dir.Path().size() + 1), "type T struct {\n\tA int\n}\n");
              return {.answers = "T " + path + "\n", .listing = LineNumbers(3) + "[{A int []}]\n"};
            }},
        HostileCase{.name = "PathOf5000BytesIsTooLong",
                    .arrange = [](const TempDir& dir) -> HostileRun {
                      const std::string path = DeepPath(dir, 5000, false);
                      return {.answers = "T " + path + "\n",
                              .listing = "",
                              .report = ReportLine("open", path, "file name too long")};
                    }}),
    testing_support::CaseName<HostileCase>);

}  // namespace
