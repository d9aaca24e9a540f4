// The technique is the "packed pair" filter: one pass of vector compares finds both the LFs and
// the places where the needle's first and last bytes stand at the needle's distance apart, and
// the needle can start nowhere else. The pass stops at its first such candidate and hands the
// rest of the buffer to FindBytes.
#include "cmd/count_lines_without.hpp"

#include <cstdint>
#include <cstring>

#include "utils/count_byte.hpp"
#include "utils/find_bytes.hpp"
#include "utils/sum_lanes.hpp"

namespace cmd {

namespace {

// Whole blocks in a loop the compiler turns into vector code of its own, LFs summed a block at a
// time in one byte; the rest, most often a few bytes ahead of an occurrence, by memchr.
std::size_t CountLf(const char* first, const char* last) {
  constexpr std::ptrdiff_t kBlock = 64;
  std::size_t count = 0;
  for (; last - first >= kBlock; first += kBlock) {
    unsigned char inBlock = 0;
    for (std::ptrdiff_t k = 0; k < kBlock; ++k) inBlock += first[k] == '\n' ? 1 : 0;
    count += inBlock;
  }
  return count + utils::CountByte({first, static_cast<std::size_t>(last - first)}, '\n');
}

// The vectors: 16 bytes, SSE2's, on every x86-64 CPU, and 32 bytes, AVX2's, where the CPU has
// it. Both are written with the compiler's generic vector operations, so one scan serves both.
using Bytes16 = unsigned char __attribute__((vector_size(16)));
using Bytes32 = unsigned char __attribute__((vector_size(32)));

// Two vectors of 32 bytes or four of 16 a step.
constexpr std::size_t kStep = 64;
// Each byte lane counts the LFs at its place in the vectors, at most four a step, and holds at
// most 255: the lanes are summed before that many have passed.
constexpr std::size_t kStepsPerSum = 63;
static_assert(kStepsPerSum * (kStep / sizeof(Bytes16)) <= 255,
              "a byte lane overflows past 255 LFs");

// Vectors go by reference: where the CPU has no AVX2, no call may pass a 32-byte one by value.
template <typename Bytes>
[[gnu::always_inline]] inline void Load(Bytes& bytes, const char* at) {
  std::memcpy(&bytes, at, sizeof bytes);
}

template <typename Bytes>
[[gnu::always_inline]] inline bool Any(const Bytes& bytes) {
  std::uint64_t words[sizeof(Bytes) / sizeof(std::uint64_t)];
  std::memcpy(&words, &bytes, sizeof words);
  std::uint64_t any = 0;
  for (const std::uint64_t word : words) any |= word;
  return any != 0;
}

// Scans from at while a step's loads stay inside [at, end): the bytes of the step, and those
// needle.size() - 1 further on, where the needle's last byte stands for each start in the step.
// Adds the LFs passed to count and leaves at where the loop stopped: at the first step that holds
// a candidate, or where too few bytes are left for a step. Inlined into a function compiled for
// the vectors' CPU.
template <typename Bytes>
[[gnu::always_inline]] inline void FusedScan(const char*& at, const char* end,
                                             std::string_view needle, std::size_t& count) {
  constexpr std::size_t kVectors = kStep / sizeof(Bytes);
  const std::size_t lastByte = needle.size() - 1;
  if (static_cast<std::size_t>(end - at) < lastByte + kStep) return;
  const char* const lastStep = end - lastByte - kStep;
  Bytes lf;
  Bytes first;
  Bytes last;
  std::memset(&lf, '\n', sizeof lf);
  std::memset(&first, needle.front(), sizeof first);
  std::memset(&last, needle.back(), sizeof last);
  const char* p = at;
  bool candidate = false;
  while (p <= lastStep && !candidate) {
    Bytes lanes = {};
    for (std::size_t k = 0; k < kStepsPerSum && p <= lastStep; ++k, p += kStep) {
      Bytes bytes[kVectors];
      Bytes starts = {};
      for (std::size_t v = 0; v < kVectors; ++v) {
        Bytes ends;
        Load(bytes[v], p + v * sizeof(Bytes));
        Load(ends, p + v * sizeof(Bytes) + lastByte);
        starts |= reinterpret_cast<Bytes>((bytes[v] == first) & (ends == last));
      }
      if (Any(starts)) {
        candidate = true;
        break;
      }
      // A match is all ones: taking it away adds one.
      for (std::size_t v = 0; v < kVectors; ++v) lanes -= reinterpret_cast<Bytes>(bytes[v] == lf);
    }
    count += utils::SumLanes(lanes);
  }
  at = p;
}

void ScanWith16(const char*& at, const char* end, std::string_view needle, std::size_t& count) {
  FusedScan<Bytes16>(at, end, needle, count);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void ScanWith32(const char*& at, const char* end, std::string_view needle,
                                        std::size_t& count) {
  FusedScan<Bytes32>(at, end, needle, count);
}
#endif

void ScanWith(Vectors vectors, const char*& at, const char* end, std::string_view needle,
              std::size_t& count) {
#if defined(__x86_64__)
  if (vectors == Vectors::Bytes32 && WidestVectors() == Vectors::Bytes32) {
    return ScanWith32(at, end, needle, count);
  }
#endif
  ScanWith16(at, end, needle, count);
}

}  // namespace

Vectors WidestVectors() {
#if defined(__x86_64__)
  static const Vectors widest =
      __builtin_cpu_supports("avx2") ? Vectors::Bytes32 : Vectors::Bytes16;
  return widest;
#else
  return Vectors::Bytes16;
#endif
}

LinesWithout CountLinesWithout(std::string_view bytes, std::string_view needle, Vectors vectors) {
  if (needle.empty()) return {0, 0};
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  const char* at = begin;
  std::size_t count = 0;
  ScanWith(vectors, at, end, needle, count);
  // From the first candidate, or the last bytes too few for the vector loop's loads: the
  // occurrence is most often the candidate itself, and a search of the candidate's step alone
  // costs a fraction of a search of the rest; where it is not there, one search of the rest to
  // the end. However often candidates come, a call searches its bytes at most twice.
  const std::string_view rest(at, static_cast<std::size_t>(end - at));
  std::size_t offset = utils::FindBytes(rest.substr(0, kStep + needle.size() - 1), needle);
  if (offset == std::string_view::npos) offset = utils::FindBytes(rest, needle);
  const char* const found = offset == std::string_view::npos ? end : at + offset;
  count += CountLf(at, found);
  const void* lastLf = memrchr(begin, '\n', static_cast<std::size_t>(found - begin));
  const std::size_t size =
      lastLf == nullptr ? 0
                        : static_cast<std::size_t>(static_cast<const char*>(lastLf) + 1 - begin);
  return {count, size};
}

}  // namespace cmd
