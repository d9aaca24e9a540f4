#include "vectors/word.hpp"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "tests/case_name.hpp"

namespace {

// Eight bytes, one of them sought: where the first of them stands, and how many there are.
struct MarkCase {
  const char* name;
  std::string_view bytes;
  char sought;
  std::size_t first;
  std::size_t count;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class FirstMarkTest : public testing::TestWithParam<MarkCase> {};

// The first mark is the first byte in memory on either byte order, and a borrow through a byte
// that is sought marks none before it.
TEST_P(FirstMarkTest, IsTheFirstSoughtByteInMemory) {
  const MarkCase& c = GetParam();
  ASSERT_EQ(c.bytes.size(), sizeof(std::uint64_t));
  const std::uint64_t word = vectors::LoadWord(c.bytes.data());
  const std::uint64_t pattern = vectors::Repeated(c.sought);
  EXPECT_EQ(vectors::FirstMark(vectors::EqualBytes(word, pattern)), c.first);
  EXPECT_EQ(vectors::FirstMark(vectors::MaybeEqualBytes(word, pattern)), c.first);
  EXPECT_EQ(vectors::CountMarks(vectors::EqualBytes(word, pattern)), c.count);
}

INSTANTIATE_TEST_SUITE_P(
    Words, FirstMarkTest,
    testing::Values(
        MarkCase{.name = "First", .bytes = " bcdefgh", .sought = ' ', .first = 0, .count = 1},
        MarkCase{.name = "Second", .bytes = "a cdefgh", .sought = ' ', .first = 1, .count = 1},
        MarkCase{.name = "Fourth", .bytes = "abc efgh", .sought = ' ', .first = 3, .count = 1},
        MarkCase{.name = "Fifth", .bytes = "abcd fgh", .sought = ' ', .first = 4, .count = 1},
        MarkCase{.name = "Last", .bytes = "abcdefg ", .sought = ' ', .first = 7, .count = 1},
        MarkCase{.name = "FirstOfTwo", .bytes = "ab`de`gh", .sought = '`', .first = 2, .count = 2},
        MarkCase{
            .name = "FirstAndLast", .bytes = "`bcdefg`", .sought = '`', .first = 0, .count = 2},
        // 0x21 after the space: its difference from the space is 0x01, through which the
        // subtraction borrows.
        MarkCase{
            .name = "BorrowAfterIt", .bytes = "ab !!!!!", .sought = ' ', .first = 2, .count = 1},
        MarkCase{.name = "TopBitSet",
                 .bytes = "\xA0\xA0\xA0 \xA0\xA0\xA0\xA0",
                 .sought = ' ',
                 .first = 3,
                 .count = 1},
        MarkCase{.name = "Every", .bytes = "{{{{{{{{", .sought = '{', .first = 0, .count = 8}),
    testing_support::CaseName<MarkCase>);

// A shift right by whole bytes drops the first bytes in memory, on either byte order.
TEST(LoadWordTest, ShiftDropsTheFirstBytes) {
  constexpr std::string_view kBytes = "abcdefgh";
  const std::uint64_t word = vectors::LoadWord(kBytes.data());
  for (std::size_t dropped = 0; dropped < kBytes.size(); ++dropped) {
    EXPECT_EQ(static_cast<char>((word >> (8 * dropped)) & 0xFF), kBytes[dropped]) << dropped;
  }
}

// A mask that keeps all but the low bytes keeps the last bytes in memory.
TEST(LoadWordTest, HighBytesAreTheLastBytes) {
  constexpr std::string_view kBytes = "{}{}}}{{";
  const std::uint64_t word = vectors::LoadWord(kBytes.data());
  const std::uint64_t lastThree = ~std::uint64_t{0} << (8 * 5);
  EXPECT_EQ(vectors::CountMarks(vectors::EqualBytes(word, vectors::Repeated('{')) & lastThree), 2);
  EXPECT_EQ(vectors::CountMarks(vectors::EqualBytes(word, vectors::Repeated('}')) & lastThree), 1);
}

// Words taken in turn from aligned ones are the words at each address, from every place within
// a word, the last of them ending in the word before a page that cannot be read: no load
// reaches past the aligned word that holds the last byte taken.
TEST(AlignedLoadsInTurnTest, GivesEachWordAndReadsNothingPastTheLast) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  void* const mapped =
      mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  char* const begin = static_cast<char*>(mapped);
  char* const end = begin + page;
  ASSERT_EQ(mprotect(end, page, PROT_NONE), 0);
  for (std::size_t k = 0; k < page; ++k) begin[k] = static_cast<char>(k * 7 + 1);
  constexpr std::size_t kWords = 9;
  for (std::size_t misalignment = 0; misalignment < 8; ++misalignment) {
    const char* const at = end - 8 * kWords - (misalignment == 0 ? 0 : 8 - misalignment);
    vectors::word::AlignedLoadsInTurn inTurn(at);
    for (std::size_t k = 0; k < kWords; ++k) {
      std::uint64_t expected;
      std::memcpy(&expected, at + 8 * k, sizeof expected);
      EXPECT_EQ(inTurn.Next(at + 8 * k), vectors::word::FirstByteLowest(expected))
          << "word " << k << " from " << misalignment << " bytes past an aligned one";
    }
  }
  ASSERT_EQ(munmap(mapped, 2 * page), 0);
}

}  // namespace
