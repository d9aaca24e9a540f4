#include "cmd/read/declaration_search.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "cmd/read/declaration_searches.hpp"
#include "tests/case_name.hpp"
#include "tests/declarations.hpp"
#include "tests/oracles.hpp"

namespace {

using cmd::TextsOfDeclaration;

void ExpectLikeThePlainSearch(std::string_view bytes, std::string_view name) {
  const cmd::LinesBefore expected =
      testing_support::PlainLinesBeforeDeclaration(bytes, TextsOfDeclaration(name));
  for (const cmd::SearchBuild& build : cmd::SearchesThisCpuRuns()) {
    const cmd::LinesBefore got = build.search(bytes, TextsOfDeclaration(name), {});
    EXPECT_EQ(got.count, expected.count) << build.name << ", name of " << name.size() << " bytes";
    EXPECT_EQ(got.size, expected.size) << build.name << ", name of " << name.size() << " bytes";
    EXPECT_EQ(got.found, expected.found) << build.name << ", name of " << name.size() << " bytes";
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
  for (const cmd::SearchBuild& build : cmd::SearchesThisCpuRuns()) {
    const cmd::LinesBefore got = build.search(c.bytes, TextsOfDeclaration(c.structName), {});
    EXPECT_EQ(got.count, c.count) << build.name;
    EXPECT_EQ(got.size, c.size) << build.name;
    EXPECT_EQ(got.found, c.found) << build.name;
  }
  ExpectLikeThePlainSearch(c.bytes, c.structName);
}

std::string Repeated(const std::string& text, std::size_t times) {
  std::string repeated;
  for (std::size_t k = 0; k < times; ++k) repeated += text;
  return repeated;
}

const std::string kFiller(200, 'x');
const std::string kLong = "Abcdefghijklmnopqrstuvwxyz0123456789";

INSTANTIATE_TEST_SUITE_P(
    Cases, DeclarationSearchTest,
    testing::Values(
        Case{.name = "NoLineHoldsAllThree",
             .bytes = "type Target\nTarget struct\ntype struct\n",
             .structName = "Target",
             .count = 3,
             .size = 38,
             .found = false},
        Case{.name = "OnTheFirstLine",
             .bytes = "type Target struct {\nx\n",
             .structName = "Target",
             .count = 0,
             .size = 0,
             .found = true},
        Case{.name = "AfterLinesThatHoldTwo",
             .bytes = "type Target\nTarget struct\na type Target struct\n",
             .structName = "Target",
             .count = 2,
             .size = 26,
             .found = true},
        Case{.name = "TheUnfinishedLastLineHolds",
             .bytes = "x\ntype Target struct",
             .structName = "Target",
             .count = 1,
             .size = 2,
             .found = true},
        Case{.name = "CutOffByTheBytesEnd",
             .bytes = kFiller + "\n" + kFiller + "\ntype Target struc",
             .structName = "Target",
             .count = 2,
             .size = 402,
             .found = false},
        Case{.name = "AtTheVeryEndOfTheBytes",
             .bytes = kFiller + "\n" + kFiller + "x type Target struct",
             .structName = "Target",
             .count = 1,
             .size = 201,
             .found = true},
        Case{.name = "TextsOverlapping",
             .bytes = "typestruct\ntypestructarget\n",
             .structName = "estr",
             .count = 0,
             .size = 0,
             .found = true},
        Case{.name = "NameInsideAText",
             .bytes = "a type\nstruct type\n",
             .structName = "ruct",
             .count = 1,
             .size = 7,
             .found = true},
        Case{.name = "NameIsType",
             .bytes = "type\ntypestruct\n",
             .structName = "type",
             .count = 1,
             .size = 5,
             .found = true},
        Case{.name = "NameIsStruct",
             .bytes = "struct\nstructtype\n",
             .structName = "struct",
             .count = 1,
             .size = 7,
             .found = true},
        Case{.name = "EmptyName",
             .bytes = "\nx\nstruct type\n",
             .structName = "",
             .count = 2,
             .size = 3,
             .found = true},
        Case{.name = "EmptyBytes",
             .bytes = "",
             .structName = "Target",
             .count = 0,
             .size = 0,
             .found = false},
        Case{.name = "NameWithAnLfIsOnNoLine",
             .bytes = "type Tar\nget struct\nx\n",
             .structName = "Tar\nget",
             .count = 3,
             .size = 22,
             .found = false},
        // Only the window, its first 16 bytes, stands before the LF.
        Case{.name = "LongNameWithAnLfPastItsWindowIsOnNoLine",
             .bytes = "type struct " + kLong + "\nx type struct\n",
             .structName = kLong + "\nx",
             .count = 2,
             .size = 12 + kLong.size() + 1 + 14,
             .found = false},
        Case{.name = "TextsAcrossALineEnd",
             .bytes = "type Tar\nget struct\n",
             .structName = "Target",
             .count = 2,
             .size = 20,
             .found = false},
        // Lines are bytes: a CR before the LF is part of the line here.
        Case{.name = "CrBeforeTheLfCounts",
             .bytes = "type struct Target\r\n",
             .structName = "Target\r",
             .count = 0,
             .size = 0,
             .found = true},
        Case{.name = "LongNameWindowOnlyOnEarlierLines",
             .bytes = "type struct " + kLong.substr(0, 20) + "\ntype struct " + kLong + "\n",
             .structName = kLong,
             .count = 1,
             .size = 33,
             .found = true},
        Case{.name = "LongNameLongerThanEveryLine",
             .bytes = "type struct Abcdefghijklmnopqrst\n",
             .structName = kLong,
             .count = 1,
             .size = 33,
             .found = false},
        // Long names whose window matches at many places of a line: a run of one
        // byte, and a name that overlaps itself, whose compares give way to a
        // search of the line.
        Case{.name = "LongRunNameFoundWhereTheRunEnds",
             .bytes = "type struct " + std::string(40, 'a') + "b\n",
             .structName = std::string(30, 'a') + "b",
             .count = 0,
             .size = 0,
             .found = true},
        Case{.name = "LongRunNameNearlyEverywhere",
             .bytes = Repeated("type struct " + std::string(40, 'a') + "c\n", 3) + "type struct " +
                      std::string(31, 'a') + "b\n",
             .structName = std::string(31, 'a') + "b",
             .count = 3,
             .size = 162,
             .found = true},
        Case{.name = "SelfOverlappingNameNearlyEverywhere",
             .bytes = "type struct " + Repeated("ab", 100) + "\ntype struct " + Repeated("ab", 60) +
                      "c\n",
             .structName = Repeated("ab", 20) + "c",
             .count = 1,
             .size = 213,
             .found = true},
        Case{.name = "SelfOverlappingNameNowhere",
             .bytes = "type struct " + Repeated("ab", 100) + "c" + Repeated("ab", 19) + "\n",
             .structName = Repeated("ab", 20) + "d",
             .count = 1,
             .size = 252,
             .found = false},
        Case{.name = "LongNameEndsTheBytes",
             .bytes = "x\ntype struct " + kLong,
             .structName = kLong,
             .count = 1,
             .size = 2,
             .found = true},
        Case{.name = "OnlyLfs",
             .bytes = std::string(70000, '\n'),
             .structName = "Target",
             .count = 70000,
             .size = 70000,
             .found = false}),
    testing_support::CaseName<Case>);

// Lines of a shape, to size bytes or the few more that end the last of them.
std::string LinesTo(std::size_t size, std::string (*line)(long)) {
  std::string lines;
  for (long k = 0; lines.size() < size; ++k) lines += line(k);
  return lines;
}

// The lines before the one that cut falls in, then inserted, then tail bytes from that line on.
std::string InsertedBeforeLineAt(const std::string& lines, std::size_t cut,
                                 const std::string& inserted, std::size_t tail) {
  const std::size_t lineStart = lines.rfind('\n', cut) + 1;
  return lines.substr(0, lineStart) + inserted + lines.substr(lineStart, tail);
}

// Lines dense with the texts or their bytes, so that the dense pass takes over, and a declaration
// put at every place around the ends of 64-byte steps and of the pass's stretches.
struct DenseCase {
  const char* name;
  std::string (*line)(long);
  std::string structName;
  std::string declaration;
};

void PrintTo(const DenseCase& c, std::ostream* os) { *os << c.name; }

class DeclarationSearchDenseTest : public testing::TestWithParam<DenseCase> {};

TEST_P(DeclarationSearchDenseTest, FindsTheDeclarationAmongDenseLines) {
  const DenseCase& c = GetParam();
  const std::string lines = LinesTo(40000, c.line);
  for (std::size_t cut = 0; cut < lines.size(); cut += cut < 400 ? 1 : 997) {
    ExpectLikeThePlainSearch(InsertedBeforeLineAt(lines, cut, c.declaration, 3000), c.structName);
  }
  ExpectLikeThePlainSearch(lines, c.structName);
}

// Lines of EveryPairLine after 70 spaces: each longer than a step.
std::string LongEveryPairLine(long k) {
  return std::string(70, ' ') + testing_support::EveryPairLine(k);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeclarationSearchDenseTest,
    testing::Values(DenseCase{.name = "TwoOfTheThree",
                              .line = testing_support::TwoOfThreeLine,
                              .structName = "Target",
                              .declaration = "Target type struct\n"},
                    DenseCase{.name = "TwoOfTheThreeThenALongDeclaration",
                              .line = testing_support::TwoOfThreeLine,
                              .structName = "Target",
                              .declaration = std::string(70, 'x') + " Target type struct\n"},
                    DenseCase{.name = "OneLetterNameThatTypeAndStructHold",
                              .line = testing_support::TypeOrStructLine,
                              .structName = "t",
                              .declaration = "type struct\n"},
                    // Two texts: the dense pass fills the third place with a copy.
                    DenseCase{.name = "EmptyName",
                              .line = testing_support::TypeOrStructLine,
                              .structName = "",
                              .declaration = "\ttype struct\n"},
                    // Each line a candidate; in the declaration, a false one before each text.
                    DenseCase{.name = "EveryPair",
                              .line = testing_support::EveryPairLine,
                              .structName = "Target",
                              .declaration = "Txxg sxxu tyx Target type struct\n"},
                    DenseCase{.name = "EveryPairOnLinesLongerThanAStep",
                              .line = LongEveryPairLine,
                              .structName = "Target",
                              .declaration = "Txxg sxxu tyx Target type struct\n"},
                    // Every pair of each text: the pass takes each of a text's bytes in
                    // turn, then compares the windows whole.
                    DenseCase{.name = "EveryPairOfEachText",
                              .line = testing_support::EveryPairOfEachTextLine,
                              .structName = "Target",
                              .declaration = "Txxxxt sxxxxt txxe Target type struct\n"},
                    DenseCase{.name = "EveryPairWithALongName",
                              .line = testing_support::EveryPairLine,
                              .structName = "Target" + std::string(20, 'x'),
                              .declaration = "type struct Target" + std::string(20, 'x') + "\n"}),
    testing_support::CaseName<DenseCase>);

// Lines that each hold a pair of every text, so that the dense pass turns many down and takes
// other bytes for the pairs, or, where every pair stands, compares the windows whole; among them
// a line that holds the name's pair early and the other two texts late, across every place where
// the pass may change how it compares: a pair found before the change is no window after it.
TEST(DeclarationSearchDenseTest, TurnsDownAPairCarriedIntoAChangeOfCompare) {
  for (const auto line :
       {testing_support::EveryPairLine, testing_support::EveryPairOfEachTextLine}) {
    const std::string lines = LinesTo(8000, line);
    for (const std::size_t gap : {40, 70, 130}) {
      for (std::size_t cut = 1000; cut < 6000; cut += 7) {
        for (const std::string early : {"Txxg", "Targex"}) {
          const std::string inserted = early + std::string(gap, ' ') + "type struct\n";
          ExpectLikeThePlainSearch(
              InsertedBeforeLineAt(lines, cut, inserted, 2000) + "Target type struct\n", "Target");
        }
      }
    }
  }
}

// Among lines that each hold two of the texts, a declaration followed by a line that starts with
// a byte of a text that far from the text's start, as if the text had started at the LF.
TEST(DeclarationSearchDenseTest, FindsADeclarationBeforeALineThatStartsInsideAText) {
  const std::string lines = LinesTo(12000, testing_support::TwoOfThreeLine);
  for (const std::string next : {"y\n", "xxu\n", "ypu x\n", "arget\n", "ruct\n"}) {
    for (std::size_t cut = 1500; cut < lines.size(); cut += 211) {
      ExpectLikeThePlainSearch(
          InsertedBeforeLineAt(lines, cut, "x Target type struct\n" + next, 3000), "Target");
    }
  }
}

// Among the same lines, a declaration whose texts stand steps apart: a text's start carried
// through steps that hold no LF into the LF of its line.
TEST(DeclarationSearchStepsApartTest, FindsADeclarationWhoseTextsStandStepsApart) {
  const std::string lines = LinesTo(20000, testing_support::TwoOfThreeLine);
  for (const std::size_t gap : {60, 64, 130, 200, 1000}) {
    for (std::size_t cut = 2000; cut < lines.size(); cut += 1999) {
      const std::string inserted = "Target" + std::string(gap, ' ') + "type struct\n";
      ExpectLikeThePlainSearch(InsertedBeforeLineAt(lines, cut, inserted, 3000), "Target");
    }
  }
}

// Memory of a number of pages, then a page no one may read: bytes put at its end are searched
// there, so that any load past their end ends the test by SIGSEGV, in every build.
class GuardedMemory {
 public:
  explicit GuardedMemory(std::size_t pages)
      : page_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
        room_(pages * page_),
        memory_(static_cast<char*>(mmap(nullptr, room_ + page_, PROT_READ | PROT_WRITE,
                                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {
    if (memory_ == MAP_FAILED || mprotect(memory_ + room_, page_, PROT_NONE) != 0) {
      throw std::runtime_error("no guarded memory");
    }
  }
  GuardedMemory(const GuardedMemory&) = delete;
  GuardedMemory& operator=(const GuardedMemory&) = delete;
  ~GuardedMemory() { munmap(memory_, room_ + page_); }

  std::size_t Room() const { return room_; }

  // The bytes, at most Room() of them, copied to end where the memory does.
  std::string_view AtTheEnd(std::string_view bytes) {
    std::copy(bytes.begin(), bytes.end(), memory_ + room_ - bytes.size());
    return {memory_ + room_ - bytes.size(), bytes.size()};
  }

 private:
  std::size_t page_;
  std::size_t room_;
  char* memory_;
};

TEST(DeclarationSearchBoundsTest, ReadsNothingPastTheBytesEnd) {
  GuardedMemory memory(1);
  const std::string pattern = "type Target struc";
  for (const std::string& name : {std::string("Target"), std::string("t"), kLong}) {
    for (std::size_t size = 0; size <= 400; ++size) {
      std::string bytes(size, ' ');
      for (std::size_t k = 0; k < size; ++k) bytes[k] = (k % 23 == 22) ? '\n' : pattern[k % 17];
      ExpectLikeThePlainSearch(memory.AtTheEnd(bytes), name);
    }
  }
}

// Lines dense with the texts or their pairs: the dense pass's steps, its checks of lines and its
// compares of whole windows read nothing past the bytes' end, whatever the last line.
TEST(DeclarationSearchBoundsTest, DensePassReadsNothingPastTheBytesEnd) {
  GuardedMemory memory(4);
  for (std::string (*line)(long) :
       {testing_support::TwoOfThreeLine, testing_support::EveryPairLine}) {
    const std::string lines = LinesTo(memory.Room(), line);
    for (std::size_t cut = memory.Room() - 200; cut <= memory.Room(); ++cut) {
      ExpectLikeThePlainSearch(memory.AtTheEnd(std::string_view(lines).substr(0, cut)), "Target");
    }
  }
}

// Random lines of the texts' pieces, so that partial occurrences, near misses and line ends are
// everywhere, with names short, long, empty and inside the other texts.
TEST(DeclarationSearchRandomTest, MatchesThePlainSearch) {
  std::mt19937 random(20);
  const std::vector<std::string> pieces = {"type",
                                           "struct",
                                           "Target",
                                           "Tar",
                                           "get",
                                           "t",
                                           "ty",
                                           "ruct",
                                           "\n",
                                           "\n",
                                           " ",
                                           "e",
                                           kLong,
                                           "s",
                                           Repeated("ab", 9),
                                           Repeated("a", 17),
                                           "c"};
  for (const std::string& name : std::vector<std::string>{
           "Target", "t", "", "ruct", "type", "struct", kLong, "e s", Repeated("ab", 12) + "c",
           Repeated("a", 20) + "c", kLong + "\n", "Tar\nget"}) {
    for (const std::size_t length : {0u, 1u, 10u, 60u, 200u, 2000u, 20000u}) {
      std::string bytes;
      while (bytes.size() < length) bytes += pieces[random() % pieces.size()];
      ExpectLikeThePlainSearch(bytes, name);
    }
  }
}

// Bytes cut anywhere, as a read leaves them, and searched; then the bytes from the unfinished line
// that search left on, searched with what it learnt of that line: they give what they give
// afresh, wherever the cut falls in a text, its window or a name longer than its window.
TEST(DeclarationSearchUnfinishedTest, TakesTheLineUpWhereTheLastSearchLeftIt) {
  std::mt19937 random(21);
  const std::vector<std::string> pieces = {
      "type", "struct", "Target",          "Tar", "get", "t", "ty", "ruct", "\n", " ",
      "e",    kLong,    Repeated("a", 17), "b"};
  for (const std::string& name :
       std::vector<std::string>{"Target", "t", "", "ruct", kLong, Repeated("a", 20) + "b"}) {
    const cmd::DeclarationTexts texts = TextsOfDeclaration(name);
    for (int round = 0; round < 30; ++round) {
      std::string bytes;
      while (bytes.size() < 400) bytes += pieces[random() % pieces.size()];
      for (std::size_t cut = 0; cut <= bytes.size(); cut += 3) {
        for (const cmd::SearchBuild& build : cmd::SearchesThisCpuRuns()) {
          const cmd::LinesBefore first = build.search(bytes.substr(0, cut), texts, {});
          if (first.found) continue;
          const std::string_view rest = std::string_view(bytes).substr(first.size);
          const cmd::LinesBefore taken = build.search(rest, texts, first.unfinished);
          const cmd::LinesBefore afresh = build.search(rest, texts, {});
          ASSERT_EQ(taken.count, afresh.count) << build.name << " " << bytes << " cut " << cut;
          ASSERT_EQ(taken.size, afresh.size) << build.name << " " << bytes << " cut " << cut;
          ASSERT_EQ(taken.found, afresh.found) << build.name << " " << bytes << " cut " << cut;
        }
      }
    }
  }
}

}  // namespace
