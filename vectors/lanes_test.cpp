#include "vectors/lanes.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "vectors/native.hpp"
#include "vectors/word.hpp"

namespace {

// Each kind of lanes that every CPU of this kind runs: the word's, and the baseline's.
template <typename V>
class LanesTest : public testing::Test {};

using Kinds = testing::Types<vectors::Word, vectors::Native>;

class KindName {
 public:
  template <typename V>
  static std::string GetName(int) {
    return std::to_string(V::kLanes) + "Lanes" + (std::is_same_v<V, vectors::Word> ? "Word" : "");
  }
};

TYPED_TEST_SUITE(LanesTest, Kinds, KindName);

// The lanes a mask marks, one bit each, the first lane's lowest.
template <typename V>
std::uint64_t MarkedLanes(typename V::Mask marks) {
  std::uint64_t lanes = 0;
  while (marks != 0) {
    const std::size_t lane = vectors::FirstLane<V>(marks);
    lanes |= std::uint64_t{1} << lane;
    const auto laneMarks =
        static_cast<typename V::Mask>((std::uint64_t{1} << V::kMaskBitsPerLane) - 1);
    marks &= static_cast<typename V::Mask>(~(laneMarks << (lane * V::kMaskBitsPerLane)));
  }
  return lanes;
}

template <typename V>
std::uint64_t Matched(typename V::Bytes matches) {
  return MarkedLanes<V>(V::Marks(matches));
}

// Bytes that differ from the sought one in one bit, or in the top bit alone, around it.
std::string Lookalikes(std::size_t size) {
  const std::string bytes = "x\xFBz\x7B\xF9{:y";
  std::string text;
  for (std::size_t k = 0; k < size; ++k) text += bytes[k % bytes.size()];
  return text;
}

// A byte sought at every lane of a register loaded at every place of a buffer: the lanes marked
// are exactly those that hold it, across the words a load spans and at its ends.
TYPED_TEST(LanesTest, EqualMarksEveryLaneThatHoldsTheByte) {
  using V = TypeParam;
  for (std::size_t offset = 0; offset < 24; ++offset) {
    for (std::size_t lane = 0; lane <= V::kLanes; ++lane) {
      std::string buffer = Lookalikes(64);
      for (std::size_t k = 0; k < 64; ++k) {
        if (buffer[k] == '|') buffer[k] = 'q';
      }
      if (lane < V::kLanes) buffer[offset + lane] = '|';
      const typename V::Bytes matches = V::Equal(V::Load(buffer.data() + offset), V::Fill('|'));
      const std::uint64_t expected = lane < V::kLanes ? std::uint64_t{1} << lane : 0;
      ASSERT_EQ(Matched<V>(matches), expected) << "offset " << offset << ", lane " << lane;
      ASSERT_EQ(V::AnyMatch(matches), lane < V::kLanes) << lane;
      ASSERT_EQ(V::AnyLane(matches), lane < V::kLanes) << lane;
      ASSERT_FALSE(V::AllLanes(matches));
    }
  }
  const std::string same(V::kLanes, '|');
  EXPECT_TRUE(V::AllLanes(V::Equal(V::Load(same.data()), V::Fill('|'))));
}

// The filter's compare of two registers misses no lane where both hold, and its first mark is
// always one where both do: registers of the sought bytes and their neighbours, whose
// differences borrow through a lane, and lanes where one holds alone.
TYPED_TEST(LanesTest, MaybeEqualPairsMarksEveryLaneWhereBothHoldAndFirstOneThatDoes) {
  using V = TypeParam;
  const std::string alphabet("|}{\xFC~q\0", 7);
  std::mt19937 random(7);
  const auto draw = [&] {
    std::string bytes(V::kLanes, 'q');
    for (char& byte : bytes) byte = alphabet[random() % alphabet.size()];
    return bytes;
  };
  for (int round = 0; round < 4000; ++round) {
    const std::string first = draw();
    const std::string second = draw();
    const typename V::Bytes a = V::Load(first.data());
    const typename V::Bytes b = V::Load(second.data());
    const std::uint64_t exact =
        Matched<V>(V::Equal(a, V::Fill('|'))) & Matched<V>(V::Equal(b, V::Fill('}')));
    const std::uint64_t maybe = Matched<V>(V::MaybeEqualPairs(a, V::Fill('|'), b, V::Fill('}')));
    ASSERT_EQ(maybe & exact, exact) << first << " " << second;
    ASSERT_EQ(maybe & (~maybe + 1), exact & (~exact + 1)) << first << " " << second;
  }
}

// Every byte value at every lane, against the range from tab to carriage return.
TYPED_TEST(LanesTest, InRangeHoldsForTheBytesFromLowToHigh) {
  using V = TypeParam;
  for (int value = 0; value < 256; ++value) {
    for (std::size_t lane = 0; lane < V::kLanes; ++lane) {
      std::string bytes(V::kLanes, '\t');
      bytes[lane] = static_cast<char>(value);
      const std::uint64_t all =
          V::kLanes == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << V::kLanes) - 1;
      const bool inside = value >= '\t' && value <= '\r';
      const std::uint64_t expected = inside ? all : all & ~(std::uint64_t{1} << lane);
      ASSERT_EQ(Matched<V>(V::InRange(V::Load(bytes.data()), '\t', '\r')), expected)
          << "byte " << value << ", lane " << lane;
    }
  }
}

// A step's compares as one bit a byte, the first byte's lowest, however the LFs fall.
TYPED_TEST(LanesTest, StepMarksHoldOneBitAByte) {
  using V = TypeParam;
  std::mt19937_64 random(7);
  for (int round = 0; round < 200; ++round) {
    const std::uint64_t lfs = random() & random();
    std::string step(vectors::kStep, 'a');
    for (std::size_t k = 0; k < step.size(); ++k) {
      if (((lfs >> k) & 1) != 0) step[k] = '\n';
    }
    std::array<typename V::Bytes, vectors::kStep / V::kLanes> matches;
    for (std::size_t v = 0; v < matches.size(); ++v) {
      matches[v] = V::Equal(V::Load(step.data() + v * V::kLanes), V::Fill('\n'));
    }
    ASSERT_EQ(V::StepMarks(matches), lfs) << round;
  }
}

// A step loaded the kind's own way, where it has one, and another loaded so at a distance: the
// compares of the two, lane by lane, mark in the bytes' order each place where both bytes hold,
// as the declaration search's pairs take them. A kind with no way of its own loads a register
// at a time, which the other tests take.
TYPED_TEST(LanesTest, StepsLoadedTheKindsWayLineUpAsTheBytesDo) {
  using V = TypeParam;
  if constexpr (!requires(const char* at) { V::LoadStep(at); }) {
    GTEST_SKIP() << "this kind loads a register at a time";
  } else {
    std::mt19937 random(5);
    for (int round = 0; round < 200; ++round) {
      std::string bytes(2 * vectors::kStep, 'x');
      for (char& byte : bytes) byte = "abx\n"[random() % 4];
      const std::size_t distance = random() % 16;
      const auto here = V::LoadStep(bytes.data());
      const auto there = V::LoadStep(bytes.data() + distance);
      std::array<typename V::Bytes, vectors::kStep / V::kLanes> matches;
      for (std::size_t v = 0; v < matches.size(); ++v) {
        matches[v] = V::MaybeEqualPairs(here[v], V::Fill('a'), there[v], V::Fill('b')) &
                     V::Equal(here[v], V::Fill('a')) & V::Equal(there[v], V::Fill('b'));
      }
      std::uint64_t expected = 0;
      for (std::size_t k = 0; k < vectors::kStep; ++k) {
        if (bytes[k] == 'a' && bytes[k + distance] == 'b') expected |= std::uint64_t{1} << k;
      }
      ASSERT_EQ(V::StepMarksOfStep(matches), expected)
          << "round " << round << ", distance " << distance;
    }
  }
}

// Counts of up to 255 a lane, from compares added up, and the weighted lanes' sum.
TYPED_TEST(LanesTest, AddedMatchesSumToTheirCount) {
  using V = TypeParam;
  std::mt19937 random(11);
  std::string bytes(V::kLanes, 'a');
  typename V::Bytes counts{};
  std::size_t expected = 0;
  for (int round = 0; round < 255; ++round) {
    for (char& byte : bytes) byte = random() % 3 == 0 ? '{' : 'a';
    bytes[0] = '{';
    const typename V::Bytes matches = V::Equal(V::Load(bytes.data()), V::Fill('{'));
    counts = V::AddMatches(counts, matches);
    expected += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '{'));
    ASSERT_EQ(V::SumLanes(counts), expected) << round;
    ASSERT_TRUE(V::AnyLane(counts));
    const std::size_t weighted =
        V::SumLanes(V::Weighted(matches, 32) | V::Weighted(~matches & V::FirstLanes(V::kLanes), 1));
    const std::size_t opened =
        static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '{'));
    ASSERT_EQ(weighted, 32 * opened + (V::kLanes - opened)) << round;
  }
  // A count of one in a single lane, at each lane, is seen.
  for (std::size_t lane = 0; lane < V::kLanes; ++lane) {
    std::string one(V::kLanes, 'a');
    one[lane] = '{';
    const typename V::Bytes single =
        V::AddMatches(typename V::Bytes{}, V::Equal(V::Load(one.data()), V::Fill('{')));
    EXPECT_TRUE(V::AnyLane(single)) << lane;
    EXPECT_EQ(V::SumLanes(single), 1u) << lane;
  }
  EXPECT_FALSE(V::AnyLane(typename V::Bytes{}));
}

TYPED_TEST(LanesTest, FirstLanesHoldInTheFirstCountLanes) {
  using V = TypeParam;
  for (std::size_t count = 0; count <= V::kLanes; ++count) {
    const std::uint64_t expected =
        count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    EXPECT_EQ(Matched<V>(V::FirstLanes(count)), expected) << count;
    EXPECT_EQ(Matched<V>(~V::FirstLanes(count) & V::FirstLanes(V::kLanes)),
              expected ^ ((std::uint64_t{1} << V::kLanes) - 1))
        << count;
  }
}

}  // namespace
