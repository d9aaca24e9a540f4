// Hostile input: whatever the bytes, the exact output, the right status, and memory bounded by
// the line buffer and the records.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>
#include <string>

#include "tests/run_tool.hpp"

namespace {

using testing_support::kPrompt;
using testing_support::LineNumbers;
using testing_support::RunResult;
using testing_support::RunTool;
using testing_support::TempDir;

RunResult Measured(const std::string& answers) {
  testing_support::RunOptions options;
  options.measureMemory = true;
  return RunTool(answers, options);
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

void ExpectBoundedMemory(const RunResult& result, long recordsKiB = 0) {
  EXPECT_LE(result.maxRssKiB, BaselineRssKiB() + kSlackKiB + recordsKiB * kAllocationFactor)
      << "baseline " << BaselineRssKiB() << " KiB";
}

int CountLines(const std::string& bytes) {
  int lines = 0;
  for (const char byte : bytes) lines += byte == '\n' ? 1 : 0;
  return lines + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

TEST(HostileInputTest, FiftyMegabytesOfRandomBytes) {
  std::mt19937 random(20261222);
  std::string bytes(50 << 20, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  TempDir dir;
  const std::string path = dir.Write("random.bin", bytes);
  // No line of random bytes holds all three of these.
  const RunResult result = Measured("Qz7Jx9Vw " + path + "\n");
  EXPECT_EQ(result.out, std::string(kPrompt) + LineNumbers(CountLines(bytes)) + "[]\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitStatus, 0);
  ExpectBoundedMemory(result);
}

TEST(HostileInputTest, NulBytesAreTextLikeAnyOther) {
  TempDir dir;
  const std::string nul(1000, '\0');
  const std::string path =
      dir.Write("nul.txt", nul + "\ntype T struct {\n\t" + nul + " int `" + nul + "`\n}\n\n");
  const RunResult result = Measured("T " + path + "\n");
  EXPECT_EQ(result.out,
            std::string(kPrompt) + LineNumbers(4) + "[{" + nul + " int [`" + nul + "`]}]\n");
  EXPECT_EQ(result.exitStatus, 0);
  ExpectBoundedMemory(result);
}

// A first line over the limit: no number, the empty listing, the failure, and no more memory
// than the line buffer holds, however long the line.
void ExpectFirstLineOverTheLimit(const std::string& content) {
  TempDir dir;
  const std::string path = dir.Write("wide.txt", content);
  const RunResult result = Measured("T " + path + "\n");
  EXPECT_EQ(result.out, std::string(kPrompt) + "[]\n");
  EXPECT_EQ(result.FirstErrorLine(), "panic: read " + path + ": token too long");
  EXPECT_EQ(result.exitStatus, 2);
  ExpectBoundedMemory(result);
}

TEST(HostileInputTest, AFileOfNulBytesIsOneLineOverTheLimit) {
  ExpectFirstLineOverTheLimit(std::string(1 << 20, '\0'));
}

TEST(HostileInputTest, TenMegabyteLine) {
  ExpectFirstLineOverTheLimit(std::string(10 << 20, 'x') + "\ntype T struct {\n\tA int\n}\n");
}

TEST(HostileInputTest, StructOfTwoHundredThousandFields) {
  constexpr int kFields = 200000;
  std::string file = "type Big struct {\n";
  std::string listing = "[";
  for (int k = 0; k < kFields; ++k) {
    const std::string n = std::to_string(k);
    file.append("\tF").append(n).append(" int64 `json:\"f").append(n).append("\"`\n");
    listing.append(k > 0 ? " {F" : "{F")
        .append(n)
        .append(" int64 [`json:\"f")
        .append(n)
        .append("\"`]}");
  }
  file += "}\nafter\n";
  listing += "]\n";
  TempDir dir;
  const RunResult result = Measured("Big " + dir.Write("big.txt", file) + "\n");
  EXPECT_EQ(result.out, std::string(kPrompt) + LineNumbers(kFields + 2) + listing);
  EXPECT_EQ(result.exitStatus, 0);
  // Three short texts and a list a record: a few hundred bytes at most.
  ExpectBoundedMemory(result, kFields * 320 / 1024);
}

TEST(HostileInputTest, AMegabyteOfWhiteSpaceBeforeTheFirstAnswer) {
  std::string spaces;
  const std::string kinds[] = {" ", "\t", "\n", "\r\n", "\xE3\x80\x80", "\xC2\xA0"};
  for (std::size_t k = 0; spaces.size() < (1 << 20); ++k) spaces += kinds[k % 6];
  TempDir dir;
  const std::string path = dir.Write("t.txt", "type T struct {\n\tA int\n}\n");
  const RunResult result = Measured(spaces + "T" + spaces.substr(0, 1000) + path + "\n");
  EXPECT_EQ(result.out, std::string(kPrompt) + LineNumbers(3) + "[{A int []}]\n");
  EXPECT_EQ(result.exitStatus, 0);
  ExpectBoundedMemory(result);
}

TEST(HostileInputTest, UnfinishedSequenceAtTheVeryEndOfTheAnswers) {
  TempDir dir;
  dir.Write("f\xEF\xBF\xBD\xEF\xBF\xBD", "type T struct {\n\tA int\n}\n");
  const RunResult result = Measured("T " + dir.Path() + "/f\xE2\x82");
  EXPECT_EQ(result.out, std::string(kPrompt) + LineNumbers(3) + "[{A int []}]\n");
  EXPECT_EQ(result.exitStatus, 0);
  ExpectBoundedMemory(result);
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
  return path;
}

TEST(HostileInputTest, PathOf4095BytesOpens) {
  TempDir dir;
  const std::string path = DeepPath(dir, 4095, true);
  ASSERT_EQ(path.size(), 4095u);
  dir.Write(path.substr(dir.Path().size() + 1), "type T struct {\n\tA int\n}\n");
  const RunResult result = Measured("T " + path + "\n");
  EXPECT_EQ(result.out, std::string(kPrompt) + LineNumbers(3) + "[{A int []}]\n");
  EXPECT_EQ(result.exitStatus, 0);
  ExpectBoundedMemory(result);
}

TEST(HostileInputTest, PathOf5000BytesIsTooLong) {
  TempDir dir;
  const std::string path = DeepPath(dir, 5000, false);
  ASSERT_EQ(path.size(), 5000u);
  const RunResult result = Measured("T " + path + "\n");
  EXPECT_EQ(result.out, kPrompt);
  EXPECT_EQ(result.FirstErrorLine(), "panic: open " + path + ": file name too long");
  EXPECT_EQ(result.exitStatus, 2);
  ExpectBoundedMemory(result);
}

}  // namespace
