#include "cmd/count_lines_without.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/oracles.hpp"

namespace {

void ExpectLike(std::string_view bytes, std::string_view needle, const cmd::LinesWithout& got) {
  const cmd::LinesWithout expected = testing_support::PlainLinesWithout(bytes, needle);
  EXPECT_EQ(got.count, expected.count) << "needle of " << needle.size() << " bytes";
  EXPECT_EQ(got.size, expected.size) << "needle of " << needle.size() << " bytes";
}

struct Case {
  const char* name;
  std::string bytes;
  std::string needle;
  std::size_t count;
  std::size_t size;
  // The view counted is the bytes' first viewSize; what follows must not be read.
  std::size_t viewSize = std::string::npos;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CountLinesWithoutTest : public testing::TestWithParam<Case> {};

// Both kinds of vector where the CPU has both: each is its own loop.
std::vector<cmd::Vectors> EveryWidth() {
  std::vector<cmd::Vectors> widths = {cmd::Vectors::Bytes16};
  if (cmd::WidestVectors() != cmd::Vectors::Bytes16) widths.push_back(cmd::WidestVectors());
  return widths;
}

TEST_P(CountLinesWithoutTest, CountsTheLinesAheadOfTheFirstOccurrence) {
  const Case& c = GetParam();
  for (const cmd::Vectors width : EveryWidth()) {
    const cmd::LinesWithout got =
        cmd::CountLinesWithout(std::string_view(c.bytes).substr(0, c.viewSize), c.needle, width);
    EXPECT_EQ(got.count, c.count) << static_cast<int>(width);
    EXPECT_EQ(got.size, c.size) << static_cast<int>(width);
  }
}

const std::string kFiller(200, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, CountLinesWithoutTest,
    testing::Values(
        Case{"EmptyNeedleOccursAtOnce", "a\nb\n", "", 0, 0},
        Case{"NoOccurrenceCountsEveryWholeLine", "a\nb\nc", "Target", 2, 4},
        Case{"OccurrenceInTheFirstLine", "xTarget\nb\n", "Target", 0, 0},
        Case{"OccurrenceAfterTwoLines", "a\nbb\nc Target d\ne\n", "Target", 2, 5},
        Case{"FirstAndLastBytesAloneAreNoOccurrence",
             kFiller + "\nTarxet Tt T-t\n" + kFiller + "\nTarget\n" + kFiller, "Target", 3, 416},
        Case{"OccurrenceCutOffByTheEnd", kFiller + "\n" + kFiller + "\nTarg", "Target", 2, 402},
        Case{"OneByteNeedle", kFiller + "\n" + kFiller + "q\n", "q", 1, 201},
        Case{"NeedleLongerThanTheBytes", "a\nb\n", std::string(100, 'a'), 2, 4},
        Case{"NeedleAcrossALineEndStopsThere", kFiller + "\nab\ncd\n", "b\nc", 1, 201},
        Case{"OnlyLfs", std::string(70000, '\n'), "Target", 70000, 70000},
        Case{"OccurrenceAfterManyLfs", std::string(70000, '\n') + "Target\n", "Target", 70000,
             70000},
        // The bytes after the view complete the needle, in the vector loop's reach and in the
        // last bytes' both.
        Case{"ViewCutShortOfTheNeedleInTheLoop", kFiller + "\n" + kFiller + "\nTarget\n" + kFiller,
             "Target", 2, 402, 405},
        Case{"ViewCutShortOfTheNeedleAtTheEnd", kFiller + "\nTarget\n", "Target", 1, 201, 204}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Views that end where the memory does, at a page no one may read: any load past a view's end
// ends the test by SIGSEGV, in every build.
TEST(CountLinesWithoutBoundsTest, ReadsNothingPastTheViewsEnd) {
  const long page = sysconf(_SC_PAGESIZE);
  auto* memory = static_cast<char*>(
      mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(memory, MAP_FAILED);
  ASSERT_EQ(mprotect(memory + page, page, PROT_NONE), 0);
  char* const end = memory + page;
  for (const std::string& needle :
       {std::string("Target"), std::string("T"), std::string(70, 'T')}) {
    for (std::size_t size = 0; size <= 400; ++size) {
      // Lines of the needle's first and last bytes, which make candidates everywhere.
      std::string bytes(size, 'T');
      for (std::size_t k = 5; k < size; k += 7) bytes[k] = '\n';
      std::copy(bytes.begin(), bytes.end(), end - size);
      for (const cmd::Vectors width : EveryWidth()) {
        ExpectLike(bytes, needle, cmd::CountLinesWithout({end - size, size}, needle, width));
      }
    }
  }
  munmap(memory, 2 * page);
}

// Random bytes from a small alphabet, so that LFs and partial occurrences are everywhere, and
// the needle put at every place in them.
TEST(CountLinesWithoutRandomTest, MatchesThePlainCountWhereverTheNeedleStands) {
  std::mt19937 random(12);
  const std::string alphabet = "\nTtarge";
  for (const std::string& needle :
       std::vector<std::string>{"Target", "T", "Tt", "\nT", std::string(70, 'T') + "t"}) {
    for (const std::size_t length : {0u, 1u, 63u, 64u, 65u, 130u, 1000u, 5000u}) {
      std::string bytes(length, ' ');
      for (char& byte : bytes) byte = alphabet[random() % alphabet.size()];
      for (const cmd::Vectors width : EveryWidth()) {
        ExpectLike(bytes, needle, cmd::CountLinesWithout(bytes, needle, width));
        for (std::size_t at = 0; at + needle.size() <= std::min<std::size_t>(length, 300); ++at) {
          std::string planted = bytes;
          planted.replace(at, needle.size(), needle);
          ExpectLike(planted, needle, cmd::CountLinesWithout(planted, needle, width));
        }
      }
    }
  }
}

}  // namespace
