// Eight byte lanes in a 64-bit word, for CPUs whose baseline has no vector unit, and the tests of
// a few bytes at a time that a vector's set-up would cost more than: the lanes of a compare hold
// their top bit where it holds, and no other bit.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vectors/lanes.hpp"

namespace vectors {

inline constexpr std::uint64_t kEachByte = 0x0101010101010101;
inline constexpr std::uint64_t kTopBits = kEachByte << 7;

constexpr std::uint64_t Repeated(char byte) { return kEachByte * static_cast<unsigned char>(byte); }

// Whether this CPU loads a word from any address in an instruction or two. Where it may not
// (riscv64's baseline, armv5's), the compiler loads and stores each of its bytes instead.
#if (defined(__riscv) && !defined(__riscv_misaligned_fast)) || \
    (defined(__arm__) && !defined(__ARM_FEATURE_UNALIGNED))
inline constexpr bool kLoadsAnyWord = false;
#else
inline constexpr bool kLoadsAnyWord = true;
#endif

namespace word {

// The first byte the lowest, on either byte order.
[[gnu::always_inline]] inline std::uint64_t FirstByteLowest(std::uint64_t word) {
  return std::endian::native == std::endian::big ? __builtin_bswap64(word) : word;
}

[[gnu::always_inline]] inline std::uint64_t LoadAligned(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, __builtin_assume_aligned(at, sizeof word), sizeof word);
  return FirstByteLowest(word);
}

// The eight bytes at at from the aligned words that hold them, each shifted to its part. The
// bytes read beside them lie in the same aligned words, and so in the same pages, as bytes that
// are read: no load reaches memory that the ones at at would not.
[[gnu::always_inline]] inline std::uint64_t LoadFromAligned(const char* at) {
  const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(at) % sizeof(std::uint64_t);
  const char* const aligned = at - misalignment;
  const std::uint64_t low = LoadAligned(aligned);
  if (misalignment == 0) return low;
  const unsigned shift = 8 * static_cast<unsigned>(misalignment);
  return (low >> shift) | (LoadAligned(aligned + sizeof low) << (64 - shift));
}

// The words at at, at + 8 ... where the CPU loads no word from any address: each aligned word
// is loaded once, the one that holds a word's last byte kept for the next. As in
// LoadFromAligned, no load reaches a word that holds no byte taken.
class AlignedLoadsInTurn {
 public:
  [[gnu::always_inline]] explicit AlignedLoadsInTurn(const char* at)
      : shift_(8 * static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(at) % 8)),
        last_(at + 7 - reinterpret_cast<std::uintptr_t>(at + 7) % 8),
        low_(LoadAligned(at - shift_ / 8)) {}

  // The word at at, which must be the one after the last given.
  [[gnu::always_inline]] std::uint64_t Next([[maybe_unused]] const char* at) {
    // The aligned word that holds the last byte: the one after low_'s, or where at is aligned,
    // the word itself. A select rather than a second formula: GCC keeps its loop in registers,
    // where a branch-free one made it spill (riscv64: 13.6 million instructions on 100,000
    // lines of code, 11.2 this way).
    const std::uint64_t high = LoadAligned(last_);
    last_ += 8;
    const std::uint64_t low = shift_ == 0 ? high : low_;
    low_ = high;
    // A shift of high by 64 - shift_ taken in two, which leaves nothing of it where shift_ is 0.
    return (low >> shift_) | ((high << 1) << (63 - shift_));
  }

 private:
  unsigned shift_;
  const char* last_;
  std::uint64_t low_;
};

// The words at an aligned at, at + 8 ...: a load each.
struct AlignedLoads {
  [[gnu::always_inline]] explicit AlignedLoads(const char*) {}
  [[gnu::always_inline]] static std::uint64_t Next(const char* at) { return LoadAligned(at); }
};

// Where a word may not be loaded from any address, consecutive words are taken in turn from
// aligned ones, and from an aligned address a load each; elsewhere a load each is the cheaper.
template <bool LoadsAnyWord>
struct InTurnWhere {};
template <>
struct InTurnWhere<false> {
  using InTurn = AlignedLoadsInTurn;
  using FromAligned = AlignedLoads;
};

}  // namespace word

// The eight bytes at at, the first the word's lowest on either byte order: the marks below are
// read from the low end as the bytes come, and a shift right drops the first bytes. A CPU that
// stores the highest byte first loads them reversed, in one instruction.
[[gnu::always_inline]] inline std::uint64_t LoadWord(const char* at) {
  if constexpr (!kLoadsAnyWord) return word::LoadFromAligned(at);
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word::FirstByteLowest(word);
}

// The top bit of each byte of word that may equal pattern's, or of differ that may be zero: every
// equal byte is marked, and the
// lowest mark is always an equal byte, but a mark above an equal byte may be a false one, where
// the subtraction borrowed through it. Three operations: enough to tell a word holds none, or to
// find the first.
[[gnu::always_inline]] inline std::uint64_t MaybeZeroBytes(std::uint64_t differ) {
  return (differ - kEachByte) & ~differ & kTopBits;
}
[[gnu::always_inline]] inline std::uint64_t MaybeEqualBytes(std::uint64_t word,
                                                            std::uint64_t pattern) {
  return MaybeZeroBytes(word ^ pattern);
}

// The top bit of each byte of word equal to pattern's, and of no other. No carry crosses a
// byte: a byte's low seven bits plus 0x7F stay below 0x100.
[[gnu::always_inline]] inline std::uint64_t EqualBytes(std::uint64_t word, std::uint64_t pattern) {
  constexpr std::uint64_t kLow7 = kEachByte * 0x7F;
  const std::uint64_t differ = word ^ pattern;
  return ~(((differ & kLow7) + kLow7) | differ) & ~kLow7;
}

// How many bytes marks marks.
[[gnu::always_inline]] inline std::size_t CountMarks(std::uint64_t marks) {
  return static_cast<std::size_t>(((marks >> 7) * kEachByte) >> 56);
}

// Where the lowest mark stands, in bytes from the word's first; marks must not be 0.
[[gnu::always_inline]] inline std::size_t FirstMark(std::uint64_t marks) {
  return static_cast<std::size_t>(__builtin_ctzll(marks)) / 8;
}

// The lanes as the algorithms take them (vectors/lanes.hpp).
struct Word : word::InTurnWhere<kLoadsAnyWord> {
  using Bytes = std::uint64_t;
  using Mask = std::uint64_t;
  static constexpr std::size_t kLanes = 8;
  static constexpr unsigned kMaskBitsPerLane = 8;

  [[gnu::always_inline]] static Bytes Load(const char* at) { return LoadWord(at); }
  [[gnu::always_inline]] static Bytes Fill(char byte) { return Repeated(byte); }
  [[gnu::always_inline]] static Bytes Equal(Bytes a, Bytes b) { return EqualBytes(a, b); }
  // Both differences tested at once, OR-ed: six operations, where testing each and both marks
  // took nine (riscv64, 100,000 lines of code: 10.3 million instructions, where 11.2).
  [[gnu::always_inline]] static Bytes MaybeEqualPairs(Bytes a, Bytes x, Bytes b, Bytes y) {
    return MaybeZeroBytes((a ^ x) | (b ^ y));
  }
  // Bytes from low to high, 0x7F at most, in one pass of the low seven bits that carries into
  // the top bit; a byte with its own top bit set is above any.
  [[gnu::always_inline]] static Bytes InRange(Bytes bytes, char low, char high) {
    constexpr std::uint64_t kLow7 = kEachByte * 0x7F;
    const std::uint64_t low7 = bytes & kLow7;
    const std::uint64_t atLeastLow = low7 + Repeated(static_cast<char>(0x80 - low));
    const std::uint64_t aboveHigh = low7 + Repeated(static_cast<char>(0x7F - high));
    return atLeastLow & ~aboveHigh & ~bytes & kTopBits;
  }
  [[gnu::always_inline]] static bool AnyLane(Bytes bytes) { return bytes != 0; }
  [[gnu::always_inline]] static bool AnyMatch(Bytes matches) { return matches != 0; }
  [[gnu::always_inline]] static bool AllLanes(Bytes matches) { return matches == kTopBits; }
  [[gnu::always_inline]] static Mask Marks(Bytes matches) { return matches; }
  // The eight marks gathered into eight bits, the first lane's lowest: each lands in the top byte
  // from its own place, and no two products meet in one bit.
  [[gnu::always_inline]] static std::uint64_t LaneBits(Bytes matches) {
    return ((matches >> 7) * 0x0102040810204080) >> 56;
  }
  [[gnu::always_inline]] static std::uint64_t StepMarks(const std::array<Bytes, 8>& matches) {
    std::uint64_t marks = 0;
    for (std::size_t k = 0; k < matches.size(); ++k) marks |= LaneBits(matches[k]) << (8 * k);
    return marks;
  }
  [[gnu::always_inline]] static Bytes AddMatches(Bytes counts, Bytes matches) {
    return counts + (matches >> 7);
  }
  [[gnu::always_inline]] static Bytes Weighted(Bytes matches, unsigned char weight) {
    return (matches >> 7) * weight;
  }
  // Byte pairs summed into 16-bit lanes, which cannot overflow, then those added up.
  [[gnu::always_inline]] static std::size_t SumLanes(Bytes counts) {
    constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FF;
    constexpr std::uint64_t kEachPair = 0x0001000100010001;
    const std::uint64_t pairs = (counts & kEvenBytes) + ((counts >> 8) & kEvenBytes);
    return static_cast<std::size_t>((pairs * kEachPair) >> 48);
  }
  [[gnu::always_inline]] static Bytes FirstLanes(std::size_t count) {
    return count >= kLanes ? kTopBits : kTopBits & ((std::uint64_t{1} << (8 * count)) - 1);
  }
};

static_assert(Lanes<Word>);

}  // namespace vectors
