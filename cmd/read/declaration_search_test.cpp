#include "cmd/read/declaration_search.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/declarations.hpp"
#include "tests/oracles.hpp"

namespace {

using cmd::TextsOfDeclaration;

// Both kinds of vector where the CPU has both: each is its own build of the search.
std::vector<cmd::Vectors> EveryWidth() {
  std::vector<cmd::Vectors> widths = {cmd::Vectors::Bytes16};
  if (cmd::WidestVectors() != cmd::Vectors::Bytes16) widths.push_back(cmd::WidestVectors());
  return widths;
}

void ExpectLikeThePlainSearch(std::string_view bytes, std::string_view name) {
  const cmd::LinesBefore expected =
      testing_support::PlainLinesBeforeDeclaration(bytes, TextsOfDeclaration(name));
  for (const cmd::Vectors width : EveryWidth()) {
    const cmd::LinesBefore got =
        cmd::LinesBeforeDeclaration(bytes, TextsOfDeclaration(name), width);
    EXPECT_EQ(got.count, expected.count) << "name of " << name.size() << " bytes";
    EXPECT_EQ(got.size, expected.size) << "name of " << name.size() << " bytes";
    EXPECT_EQ(got.found, expected.found) << "name of " << name.size() << " bytes";
  }
}

struct Case {
  const char* name;
  std::string bytes;
  std::string structName;
  std::size_t count;
  std::size_t size;
  bool found;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DeclarationSearchTest : public testing::TestWithParam<Case> {};

TEST_P(DeclarationSearchTest, FindsTheFirstLineThatHoldsTheThree) {
  const Case& c = GetParam();
  for (const cmd::Vectors width : EveryWidth()) {
    const cmd::LinesBefore got =
        cmd::LinesBeforeDeclaration(c.bytes, TextsOfDeclaration(c.structName), width);
    EXPECT_EQ(got.count, c.count) << static_cast<int>(width);
    EXPECT_EQ(got.size, c.size) << static_cast<int>(width);
    EXPECT_EQ(got.found, c.found) << static_cast<int>(width);
  }
  ExpectLikeThePlainSearch(c.bytes, c.structName);
}

const std::string kFiller(200, 'x');
const std::string kLong = "Abcdefghijklmnopqrstuvwxyz0123456789";

INSTANTIATE_TEST_SUITE_P(
    Cases, DeclarationSearchTest,
    testing::Values(
        Case{"NoLineHoldsAllThree", "type Target\nTarget struct\ntype struct\n", "Target", 3, 38,
             false},
        Case{"OnTheFirstLine", "type Target struct {\nx\n", "Target", 0, 0, true},
        Case{"AfterLinesThatHoldTwo", "type Target\nTarget struct\na type Target struct\n",
             "Target", 2, 26, true},
        Case{"TheUnfinishedLastLineHolds", "x\ntype Target struct", "Target", 1, 2, true},
        Case{"CutOffByTheBytesEnd", kFiller + "\n" + kFiller + "\ntype Target struc", "Target", 2,
             402, false},
        Case{"AtTheVeryEndOfTheBytes", kFiller + "\n" + kFiller + "x type Target struct", "Target",
             1, 201, true},
        Case{"TextsOverlapping", "typestruct\ntypestructarget\n", "estr", 0, 0, true},
        Case{"NameInsideAText", "a type\nstruct type\n", "ruct", 1, 7, true},
        Case{"NameIsType", "type\ntypestruct\n", "type", 1, 5, true},
        Case{"NameIsStruct", "struct\nstructtype\n", "struct", 1, 7, true},
        Case{"EmptyName", "\nx\nstruct type\n", "", 2, 3, true},
        Case{"EmptyBytes", "", "Target", 0, 0, false},
        Case{"NameWithAnLfIsOnNoLine", "type Tar\nget struct\nx\n", "Tar\nget", 3, 22, false},
        Case{"TextsAcrossALineEnd", "type Tar\nget struct\n", "Target", 2, 20, false},
        // Lines are bytes: a CR before the LF is part of the line here.
        Case{"CrBeforeTheLfCounts", "type struct Target\r\n", "Target\r", 0, 0, true},
        Case{"LongNameWindowOnlyOnEarlierLines",
             "type struct " + kLong.substr(0, 20) + "\ntype struct " + kLong + "\n", kLong, 1, 33,
             true},
        Case{"LongNameLongerThanEveryLine", "type struct Abcdefghijklmnopqrst\n", kLong, 1, 33,
             false},
        Case{"OnlyLfs", std::string(70000, '\n'), "Target", 70000, 70000, false}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Lines that each hold two of the three, so that the dense pass takes over, and the declaration
// at every place around the ends of 64-byte steps and of the dense pass's stretch.
TEST(DeclarationSearchDenseTest, FindsTheDeclarationAmongLinesThatHoldTwo) {
  std::string lines;
  for (long k = 0; lines.size() < 40000; ++k) lines += testing_support::TwoOfThreeLine(k);
  for (std::size_t cut = 0; cut < lines.size(); cut += cut < 400 ? 1 : 997) {
    const std::size_t lineStart = lines.rfind('\n', cut) + 1;
    const std::string bytes =
        lines.substr(0, lineStart) + "Target type struct\n" + lines.substr(lineStart, 3000);
    ExpectLikeThePlainSearch(bytes, "Target");
  }
  ExpectLikeThePlainSearch(lines, "Target");
}

// Bytes that end where the memory does, at a page no one may read: any load past their end ends
// the test by SIGSEGV, in every build.
TEST(DeclarationSearchBoundsTest, ReadsNothingPastTheBytesEnd) {
  const long page = sysconf(_SC_PAGESIZE);
  auto* memory = static_cast<char*>(
      mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(memory, MAP_FAILED);
  ASSERT_EQ(mprotect(memory + page, page, PROT_NONE), 0);
  char* const end = memory + page;
  const std::string pattern = "type Target struc";
  for (const std::string& name : {std::string("Target"), std::string("t"), kLong}) {
    for (std::size_t size = 0; size <= 400; ++size) {
      std::string bytes(size, ' ');
      for (std::size_t k = 0; k < size; ++k) bytes[k] = (k % 23 == 22) ? '\n' : pattern[k % 17];
      std::copy(bytes.begin(), bytes.end(), end - size);
      const std::string_view view(end - size, size);
      const cmd::LinesBefore expected =
          testing_support::PlainLinesBeforeDeclaration(bytes, TextsOfDeclaration(name));
      for (const cmd::Vectors width : EveryWidth()) {
        const cmd::LinesBefore got =
            cmd::LinesBeforeDeclaration(view, TextsOfDeclaration(name), width);
        ASSERT_EQ(got.size, expected.size) << size;
        ASSERT_EQ(got.count, expected.count) << size;
      }
    }
  }
  munmap(memory, 2 * page);
}

// Random lines of the texts' pieces, so that partial occurrences, near misses and line ends are
// everywhere, with names short, long, empty and inside the other texts.
TEST(DeclarationSearchRandomTest, MatchesThePlainSearch) {
  std::mt19937 random(20);
  const std::vector<std::string> pieces = {"type", "struct", "Target", "Tar", "get", "t",   "ty",
                                           "ruct", "\n",     "\n",     " ",   "e",   kLong, "s"};
  for (const std::string& name :
       std::vector<std::string>{"Target", "t", "", "ruct", "type", "struct", kLong, "e s"}) {
    for (const std::size_t length : {0u, 1u, 10u, 60u, 200u, 2000u, 20000u}) {
      std::string bytes;
      while (bytes.size() < length) bytes += pieces[random() % pieces.size()];
      ExpectLikeThePlainSearch(bytes, name);
    }
  }
}

}  // namespace
