// Sixteen byte lanes in a NEON register: arm64's baseline, and on 32-bit ARM a unit that the
// Debian baselines lack, which only a file built for it includes. The marks of a compare are four
// bits a lane, from one shift right and narrow, as a movemask takes one instruction elsewhere.
// 32-bit ARM has no operation across a register's lanes: its sums and tests add and compare the
// register's halves pairwise instead.
#pragma once

#if defined(__ARM_NEON)
#include <arm_neon.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "vectors/lanes.hpp"

namespace vectors {

struct Neon {
  using Bytes = uint8x16_t;
  using Mask = std::uint64_t;
  static constexpr std::size_t kLanes = 16;
  static constexpr unsigned kMaskBitsPerLane = 4;

  [[gnu::always_inline]] static Bytes Load(const char* at) {
    return vld1q_u8(reinterpret_cast<const std::uint8_t*>(at));
  }
  [[gnu::always_inline]] static Bytes Fill(char byte) {
    return vdupq_n_u8(static_cast<std::uint8_t>(byte));
  }
  [[gnu::always_inline]] static Bytes Equal(Bytes a, Bytes b) { return vceqq_u8(a, b); }
  [[gnu::always_inline]] static Bytes MaybeEqualPairs(Bytes a, Bytes x, Bytes b, Bytes y) {
    return Equal(a, x) & Equal(b, y);
  }
  [[gnu::always_inline]] static Bytes InRange(Bytes bytes, char low, char high) {
    return vcleq_u8(vsubq_u8(bytes, Fill(low)), Fill(static_cast<char>(high - low)));
  }
  [[gnu::always_inline]] static bool AnyLane(Bytes bytes) {
#if defined(__aarch64__)
    return vmaxvq_u8(bytes) != 0;
#else
    return AsWord(vorr_u8(vget_low_u8(bytes), vget_high_u8(bytes))) != 0;
#endif
  }
  [[gnu::always_inline]] static bool AnyMatch(Bytes matches) { return Marks(matches) != 0; }
  [[gnu::always_inline]] static bool AllLanes(Bytes matches) {
#if defined(__aarch64__)
    return vminvq_u8(matches) == 0xFF;
#else
    return AsWord(vand_u8(vget_low_u8(matches), vget_high_u8(matches))) == ~std::uint64_t{0};
#endif
  }
  [[gnu::always_inline]] static Mask Marks(Bytes matches) {
    return AsWord(vshrn_n_u16(vreinterpretq_u16_u8(matches), 4));
  }
  // Each lane weighted by its bit in its byte of the mask, and neighbours added pairwise three
  // times: eight bytes, the first vector's two lowest.
  [[gnu::always_inline]] static std::uint64_t StepMarks(const std::array<Bytes, 4>& matches) {
    constexpr std::uint8_t kBits[16] = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    const uint8x16_t bits = vld1q_u8(kBits);
    const uint8x16_t low = PairwiseSums(vandq_u8(matches[0], bits), vandq_u8(matches[1], bits));
    const uint8x16_t high = PairwiseSums(vandq_u8(matches[2], bits), vandq_u8(matches[3], bits));
    const uint8x16_t quarters = PairwiseSums(low, high);
    return AsWord(vget_low_u8(PairwiseSums(quarters, quarters)));
  }
  // A step de-interleaved: lane j of register r holds byte 4j + r. The marks of its compares
  // are then four shifts and inserts, which gather each lane's four into its top bits and again
  // below them, and one shift right and narrow, in the bytes' order (the way of a well-kept
  // searcher for this CPU): six instructions, where StepMarks takes nine.
  [[gnu::always_inline]] static std::array<Bytes, 4> LoadStep(const char* at) {
    const uint8x16x4_t step = vld4q_u8(reinterpret_cast<const std::uint8_t*>(at));
    return {step.val[0], step.val[1], step.val[2], step.val[3]};
  }
  [[gnu::always_inline]] static std::uint64_t StepMarksOfStep(const std::array<Bytes, 4>& matches) {
    const uint8x16_t low = vsriq_n_u8(matches[1], matches[0], 1);
    const uint8x16_t high = vsriq_n_u8(matches[3], matches[2], 1);
    const uint8x16_t four = vsriq_n_u8(high, low, 2);
    const uint8x16_t twice = vsriq_n_u8(four, four, 4);
    return AsWord(vshrn_n_u16(vreinterpretq_u16_u8(twice), 4));
  }
  // A match is all ones: taking it away adds one.
  [[gnu::always_inline]] static Bytes AddMatches(Bytes counts, Bytes matches) {
    return vsubq_u8(counts, matches);
  }
  [[gnu::always_inline]] static Bytes Weighted(Bytes matches, unsigned char weight) {
    return vandq_u8(matches, Fill(static_cast<char>(weight)));
  }
  [[gnu::always_inline]] static std::size_t SumLanes(Bytes counts) {
#if defined(__aarch64__)
    return vaddlvq_u8(counts);
#else
    const uint64x2_t halves = vpaddlq_u32(vpaddlq_u16(vpaddlq_u8(counts)));
    return static_cast<std::size_t>(vgetq_lane_u64(halves, 0) + vgetq_lane_u64(halves, 1));
#endif
  }
  [[gnu::always_inline]] static Bytes FirstLanes(std::size_t count) {
    return Load(reinterpret_cast<const char*>(kFirstLanes.data()) + 32 - count);
  }

 private:
  // The eight lanes as one word, the first lane's byte lowest.
  [[gnu::always_inline]] static std::uint64_t AsWord(uint8x8_t bytes) {
    return vget_lane_u64(vreinterpret_u64_u8(bytes), 0);
  }
  // Each two neighbouring lanes of a, then of b, added into one.
  [[gnu::always_inline]] static uint8x16_t PairwiseSums(uint8x16_t a, uint8x16_t b) {
#if defined(__aarch64__)
    return vpaddq_u8(a, b);
#else
    return vcombine_u8(vpadd_u8(vget_low_u8(a), vget_high_u8(a)),
                       vpadd_u8(vget_low_u8(b), vget_high_u8(b)));
#endif
  }
};

static_assert(Lanes<Neon>);

}  // namespace vectors
#endif
