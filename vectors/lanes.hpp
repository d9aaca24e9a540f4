// What every kind of lanes gives the algorithms that test bytes many at a time, and the few
// things made from it. A kind is a struct of static functions over its register of kLanes bytes,
// Bytes: a load, a fill, compares whose lanes are all ones where they hold (or, in a word, the
// top bit), the lanes' marks as a Mask of kMaskBitsPerLane bits a lane, the first lane's lowest,
// and sums of lanes that count.
#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>

namespace vectors {

// The bytes of a step of the declaration search, which its masks hold one bit each.
inline constexpr std::size_t kStep = 64;

template <typename V>
concept Lanes = requires(const char* at, char byte, typename V::Bytes bytes, std::size_t count,
                         unsigned char weight,
                         const std::array<typename V::Bytes, kStep / V::kLanes>& step) {
  { V::kLanes } -> std::convertible_to<std::size_t>;
  { V::kMaskBitsPerLane } -> std::convertible_to<unsigned>;
  { V::Load(at) } -> std::same_as<typename V::Bytes>;
  { V::Fill(byte) } -> std::same_as<typename V::Bytes>;
  // The lanes that hold: a and b equal, or the byte from low to high, both of them 0x7F at most.
  { V::Equal(bytes, bytes) } -> std::same_as<typename V::Bytes>;
  { V::InRange(bytes, byte, byte) } -> std::same_as<typename V::Bytes>;
  // For a filter whose hits are checked, the lanes where a equals x and b equals y: every one
  // of them, and in a word perhaps a lane above one, where a subtraction borrowed through it.
  { V::MaybeEqualPairs(bytes, bytes, bytes, bytes) } -> std::same_as<typename V::Bytes>;
  { bytes& bytes } -> std::convertible_to<typename V::Bytes>;
  { bytes | bytes } -> std::convertible_to<typename V::Bytes>;
  { ~bytes } -> std::convertible_to<typename V::Bytes>;
  // Whether a lane holds any bit, or, of a compare, whether every lane holds.
  { V::AnyLane(bytes) } -> std::same_as<bool>;
  { V::AnyMatch(bytes) } -> std::same_as<bool>;
  { V::AllLanes(bytes) } -> std::same_as<bool>;
  // A compare's lanes as marks, and a step's compares as one bit a byte, the first byte's lowest.
  { V::Marks(bytes) } -> std::same_as<typename V::Mask>;
  { V::StepMarks(step) } -> std::same_as<std::uint64_t>;
  // Counts kept a lane each: one more in each lane of a compare that holds; weight in each such
  // lane, 127 at most; and the sum of the lanes, each of which may hold up to 255.
  { V::AddMatches(bytes, bytes) } -> std::same_as<typename V::Bytes>;
  { V::Weighted(bytes, weight) } -> std::same_as<typename V::Bytes>;
  { V::SumLanes(bytes) } -> std::same_as<std::size_t>;
  // A compare that holds in the first count lanes alone, count at most kLanes.
  { V::FirstLanes(count) } -> std::same_as<typename V::Bytes>;
  // A kind may also give LoadStep and StepMarksOfStep: a step's registers loaded in an order of
  // its own, the same for every step, so that compares lane by lane of steps loaded so at any
  // places line up as the bytes do, and their compares' marks in the bytes' order, where that
  // costs less than a load each and StepMarks; InTurn, made from an address, whose Next(at)
  // gives the register at at, the one after the last it gave: a cheaper way than a load each to
  // take consecutive ones; FromAligned, alike from an address aligned to a register, cheaper
  // still; and kCandidateCompareInline, true where the declaration search's compare of a step its
  // filter picked costs less inline than called.
};

// A step's compares as one bit a byte from each register's marks of one bit a lane, for a kind
// that gathers no more than a register's marks at once.
template <typename V>
[[gnu::always_inline]] inline std::uint64_t StepMarksOfRegisters(
    const std::array<typename V::Bytes, kStep / V::kLanes>& matches) {
  static_assert(V::kMaskBitsPerLane == 1, "a register's marks are one bit a lane");
  std::uint64_t marks = 0;
  for (std::size_t k = 0; k < matches.size(); ++k) {
    marks |= std::uint64_t{V::Marks(matches[k])} << (V::kLanes * k);
  }
  return marks;
}

// Where the first marked lane stands; marks must not be 0, which spares the test of it that
// std::countr_zero makes.
template <typename V>
[[gnu::always_inline]] inline std::size_t FirstLane(typename V::Mask marks) {
  if constexpr (sizeof marks <= sizeof(unsigned)) {
    return static_cast<std::size_t>(__builtin_ctz(marks)) / V::kMaskBitsPerLane;
  } else {
    return static_cast<std::size_t>(__builtin_ctzll(marks)) / V::kMaskBitsPerLane;
  }
}

// Where the lowest mark of a step's marks, one bit a byte, stands; marks must not be 0.
[[gnu::always_inline]] inline std::size_t FirstOfStep(std::uint64_t marks) {
  return static_cast<std::size_t>(__builtin_ctzll(marks));
}

// Where the bytes after the highest mark of a step's marks start; marks must not be 0.
[[gnu::always_inline]] inline std::size_t AfterLastOfStep(std::uint64_t marks) {
  return kStep - static_cast<std::size_t>(__builtin_clzll(marks));
}

// The marks of lanes before the first that first marks; all of them where it marks none.
template <typename V>
[[gnu::always_inline]] inline typename V::Mask MarksBefore(typename V::Mask marks,
                                                           typename V::Mask first) {
  return marks & ((first & (~first + 1)) - 1);
}

// 32 lanes of all ones, then 32 of nothing: loaded from 32 - count on, the first count lanes of a
// register of up to 32 hold.
inline constexpr std::array<unsigned char, 64> kFirstLanes = [] {
  std::array<unsigned char, 64> lanes{};
  for (std::size_t k = 0; k < 32; ++k) lanes[k] = 0xFF;
  return lanes;
}();

}  // namespace vectors
