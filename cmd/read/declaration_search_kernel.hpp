// The declaration search written once, over any kind of lanes (vectors/lanes.hpp). Included by
// the file of each build of the search, each built for its own CPU; everything here is a member
// of a template on the lanes, so that no function built for one CPU is linked in place of
// another's.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "cmd/read/declaration_search.hpp"
#include "utils/count_byte.hpp"
#include "utils/find_bytes.hpp"
#include "vectors/lanes.hpp"

namespace cmd {

// Flattened: whether the search is built into one function, as the builds for a vector unit that
// the baseline lacks are (declaration_search_built_whole.cpp).
template <vectors::Lanes V, bool Flattened = false>
class DeclarationKernel {
 public:
  static constexpr std::size_t kTexts = std::tuple_size_v<DeclarationTexts>;

  // LinesBeforeDeclaration with the policy's vectors.
  static LinesBefore SearchWith(std::string_view bytes, const DeclarationTexts& texts,
                                const Unfinished& learnt) {
    Texts t;
    for (const std::string_view text : texts) {
      if (!text.empty()) t.Add(text, learnt.windowsFrom[t.size]);
    }
    // Only a window is looked through for an LF: the jumps take each to lie in one line. The rest
    // of a longer text is compared only inside a line, and an LF there never matches. A 32 KiB
    // name looked through whole for each buffer-full took a fifth of an instruction a byte of
    // its file on arm64.
    if (t.windowHoldsLf) return NoneHolds({bytes.data(), bytes.size()});
    if (t.size == 0) return {0, 0, true};
    t.FillTheRest();
    Cursor c{bytes.data(), bytes.size()};
    return Search(t, c);
  }

 private:
  using Mask = std::uint64_t;
  using Bytes = typename V::Bytes;
  // A step's registers.
  using Step = std::array<Bytes, vectors::kStep / V::kLanes>;
  static constexpr std::size_t kStep = vectors::kStep;
  static constexpr std::size_t kVectors = kStep / V::kLanes;
  static constexpr std::size_t kWindow = 16;
  // A place not looked for yet.
  static constexpr std::size_t kNotYet = std::string_view::npos - 1;
  // Each byte lane of the filter counts the LFs at its place in the registers, at most one a
  // register, and holds at most 255: the lanes are summed before that many have passed.
  static constexpr std::size_t kStepsPerSum = 255 / kVectors;
  // The filter's pair is changed where it stands in more than one step in this many, and the
  // window in none of them.
  static constexpr std::size_t kMissedSteps = 8;
  // The jumps are judged every kJudgedJumps: where they took less than kSparse bytes each on
  // average, the dense pass takes over, and judges itself alike every kDenseRun bytes. A jump
  // costs about as much as the dense pass takes for 100 bytes.
  static constexpr std::size_t kJudgedJumps = 16;
  static constexpr std::size_t kSparse = 256;
  static constexpr std::size_t kDenseRun = 1024;
  // The runs of the dense pass that compare the windows whole where the pairs failed.
  static constexpr std::size_t kExactRuns = 16;

  // A window as two words and the masks of its bytes, compared with the bytes at a place two
  // loads at a time. Both sides are taken from memory alike, so the compare holds on either byte
  // order.
  struct WindowWords {
    std::array<std::uint64_t, 2> bytes = {};
    std::array<std::uint64_t, 2> masks = {};
    static_assert(sizeof bytes == kWindow);

    WindowWords() = default;
    explicit WindowWords(std::string_view window) {
      std::array<char, kWindow> text = {};
      std::array<unsigned char, kWindow> kept = {};
      std::memcpy(text.data(), window.data(), window.size());
      std::memset(kept.data(), 0xFF, window.size());
      std::memcpy(bytes.data(), text.data(), kWindow);
      std::memcpy(masks.data(), kept.data(), kWindow);
    }

    // Whether the window stands at at, whose next kWindow bytes can be read.
    bool IsAt(const char* at) const {
      std::array<std::uint64_t, 2> there;
      std::memcpy(there.data(), at, kWindow);
      return (((there[0] ^ bytes[0]) & masks[0]) | ((there[1] ^ bytes[1]) & masks[1])) == 0;
    }

    // Whether the window stands at one of the places that places marks in the bytes at at.
    bool IsAtOneOf(const char* at, Mask places) const {
      for (; places != 0; places &= places - 1) {
        if (IsAt(at + vectors::FirstOfStep(places))) return true;
      }
      return false;
    }
  };

  // One of the three texts, its window's bytes each in every lane of a vector, and the place of
  // the window's next occurrence.
  struct Text {
    std::string_view whole;
    std::string_view window;
    // Where the window stands in the whole text.
    std::size_t offset = 0;
    std::array<Bytes, kWindow> bytes;
    // The place in the window of the second byte the filter looks for, with the first: the
    // rarest in code of the others. The first byte's loads serve the count of LFs as well.
    std::size_t rare = 0;
    // The place in the window of its rarest byte in code, the first taken as well: the byte the
    // dense pass looks for first, alone.
    std::size_t single = 0;
    std::size_t next = kNotYet;
    // The place before which the window starts nowhere, as an earlier search learnt it.
    std::size_t from = 0;
  };

  struct Texts {
    std::array<Text, kTexts> texts;
    std::size_t size = 0;
    // The longest window, which bounds the loads of a step.
    std::size_t widest = 0;
    // Whether some text is longer than its window, and must be checked whole.
    bool checkWhole = false;
    bool windowHoldsLf = false;

    void Add(std::string_view whole, std::size_t from) {
      Text& text = texts[size++];
      text.whole = whole;
      text.from = from;
      text.offset = WindowOffset(whole);
      text.window = whole.substr(text.offset, kWindow);
      text.rare = text.window.size() - 1;
      for (std::size_t k = 0; k < text.window.size(); ++k) {
        text.bytes[k] = V::Fill(text.window[k]);
        if (k > 0 && Commonness(text.window[k]) < Commonness(text.window[text.rare])) {
          text.rare = k;
        }
      }
      text.single = Commonness(text.window[0]) < Commonness(text.window[text.rare]) ? 0 : text.rare;
      windowHoldsLf = windowHoldsLf || text.window.find('\n') != std::string_view::npos;
      widest = std::max(widest, text.window.size());
      checkWhole = checkWhole || whole.size() > kWindow;
    }

    // The places past size filled by copies of the last text, which hold where it does, so that
    // the dense pass takes every place with no test of size.
    void FillTheRest() { std::fill(texts.begin() + size, texts.end(), texts[size - 1]); }
  };

  // The bytes searched, and the LFs counted ahead of pos, the start of the line the search
  // stands at.
  struct Cursor {
    const char* begin;
    std::size_t size;
    std::size_t pos = 0;
    std::size_t lines = 0;
  };

  // Where a search of a window stopped, and the LFs it passed from its start up to countedTo.
  struct Found {
    std::size_t at;
    std::size_t lfs;
    std::size_t countedTo;
  };

  // How the jumps go: how many texts' places the cursor's line holds, how many jumps since the
  // last judgement and from where.
  struct Jumps {
    std::size_t held = 0;
    std::size_t count = 0;
    std::size_t judgedFrom = 0;
  };

  // A step near the end, copied where the loads may run past the bytes; what lies after them is
  // never taken, by the masks of the valid places.
  struct PaddedStep {
    char bytes[kStep + kWindow];
    const char* Copy(const char* at, std::size_t left) {
      const std::size_t taken = std::min(left, sizeof bytes);
      std::memcpy(bytes, at, taken);
      std::memset(bytes + taken, 0, sizeof bytes - taken);
      return bytes;
    }
    // The bytes of the step at p, in place where its loads stay inside them, or else copied.
    const char* At(const char* begin, std::size_t size, std::size_t p) {
      return p + sizeof bytes > size ? Copy(begin + p, size - p) : begin + p;
    }
  };

  // How common a byte is in source code, from 0, the rarest: the filter looks for the window's
  // rarest byte after the first, so that on code its candidates are few. A table, made as the
  // program is built: in the texts' set-up for each buffer-full, two searches of a list for each
  // byte took about 900 instructions a buffer-full (2 million lines of code: 19.40 million in
  // all, 18.69 with the table).
  static constexpr std::array<unsigned char, 256> kCommonness = [] {
    constexpr std::string_view kCommonest = " \t\netaoinsr";
    constexpr std::string_view kPunctuation = "_.,;:()[]{}\"'=*/-&|<>!+`";
    std::array<unsigned char, 256> commonness{};
    for (int value = 0; value < 256; ++value) {
      const char byte = static_cast<char>(value);
      unsigned char& of = commonness[static_cast<std::size_t>(value)];
      if (kCommonest.find(byte) != std::string_view::npos) {
        of = 4;
      } else if (byte >= 'a' && byte <= 'z') {
        of = 3;
      } else if ((byte >= '0' && byte <= '9') ||
                 kPunctuation.find(byte) != std::string_view::npos) {
        of = 2;
      } else if (byte >= 'A' && byte <= 'Z') {
        of = 1;
      }
    }
    return commonness;
  }();
  static int Commonness(char byte) { return kCommonness[static_cast<unsigned char>(byte)]; }

  // The bits below bit count; all of them from 64 on.
  static constexpr Mask LowBits(std::size_t count) {
    return count >= kStep ? ~Mask{0} : (Mask{1} << count) - 1;
  }

  // F, a function of this class, called out of line where OutOfLine holds and inline otherwise:
  // a call inlined into the filter's loop can take registers that the loop then spills. The copy
  // out of line takes the parameters as F does, values in registers.
  template <auto F>
  struct OutOfLineCall;
  template <typename R, typename... Params, R (*F)(Params...)>
  struct OutOfLineCall<F> {
    [[gnu::noinline]] static R Call(Params... params) { return F(params...); }
  };
  template <bool OutOfLine, auto F, typename... Args>
  [[gnu::always_inline]] static auto CallOutOfLineWhere(Args&&... args) {
    if constexpr (OutOfLine) {
      return OutOfLineCall<F>::Call(std::forward<Args>(args)...);
    } else {
      return F(std::forward<Args>(args)...);
    }
  }

  // Registers of consecutive bytes, a load each, from the address asked for.
  struct LoadEach {
    explicit LoadEach(const char*) {}
    static Bytes Next(const char* at) { return V::Load(at); }
  };

  // Registers of consecutive bytes from at on, each Next(at) asked for the one after the last:
  // the kind's own loads in turn, where it has them, or a load each.
  static constexpr bool kLoadsInTurn = requires { typename V::InTurn; };
  static auto InTurn(const char* at) {
    if constexpr (kLoadsInTurn) {
      return typename V::InTurn(at);
    } else {
      return LoadEach(at);
    }
  }

  // Where the kind's loads from an aligned address cost less, the filter's first loads start at
  // one, its bytes before that checked as a step of their own (riscv64 on 100,000 lines of code:
  // 8.80 million instructions, where 10.25).
  static constexpr bool kAlignsTheFilter = requires { typename V::FromAligned; };
  static auto FirstLoads(const char* at) {
    if constexpr (kAlignsTheFilter) {
      return typename V::FromAligned(at);
    } else {
      return InTurn(at);
    }
  }

  static Mask Lfs(const char* at) { return Lfs(StepRegisters(at)); }

  [[gnu::always_inline]] static Mask Lfs(const Step& step) {
    Step results;
    for (std::size_t v = 0; v < kVectors; ++v) results[v] = V::Equal(step[v], V::Fill('\n'));
    return StepMarksOfStep(results);
  }

  // The step's bytes at at in registers: a load each, in turn, unless the kind loads a step its
  // own way (vectors/lanes.hpp).
  [[gnu::always_inline]] static Step StepRegisters(const char* at) {
    if constexpr (requires { V::LoadStep(at); }) {
      return V::LoadStep(at);
    } else {
      Step step;
      for (std::size_t v = 0; v < kVectors; ++v) step[v] = V::Load(at + v * V::kLanes);
      return step;
    }
  }

  // The marks, one bit a byte in the bytes' order, of compares of steps taken by StepRegisters.
  [[gnu::always_inline]] static Mask StepMarksOfStep(const Step& matches) {
    if constexpr (requires { V::StepMarksOfStep(matches); }) {
      return V::StepMarksOfStep(matches);
    } else {
      return V::StepMarks(matches);
    }
  }

  // The places in the step at which the window starts: its bytes compared at every place, in
  // turn, until one leaves no place (a common filter pair on every line: 17.7 instructions a line,
  // where comparing every byte took 29.8); or, where starts are many, as in the dense pass's whole
  // compare, every byte, since the test costs more than it saves there (every pair on every line:
  // 109, where 125 ending early).
  template <bool EndWhereNone = true>
  static Mask Starts(const char* at, const Text& text) {
    std::array<Bytes, kVectors> results;
    for (std::size_t v = 0; v < kVectors; ++v) {
      results[v] = V::Equal(V::Load(at + v * V::kLanes), text.bytes[0]);
    }
    for (std::size_t k = 1; k < text.window.size(); ++k) {
      Bytes any{};
      for (std::size_t v = 0; v < kVectors; ++v) {
        results[v] = results[v] & V::Equal(V::Load(at + v * V::kLanes + k), text.bytes[k]);
        any = any | results[v];
      }
      if (EndWhereNone && !V::AnyMatch(any)) return 0;
    }
    return V::StepMarks(results);
  }

  // Starts in a step where the filter's pair stands, out of line unless the kind asks otherwise:
  // inlined, their compares' set-up takes registers from the filter's loop, which spills them
  // (riscv64: 13.9 million instructions on 100,000 lines of code, 11.2 out of line; amd64 11.04 a
  // line, 10.29 out of line, for a common filter pair on every line 17.6, 18.5 out of line).
  static constexpr bool kCompareInline = requires { requires V::kCandidateCompareInline; };
  static Mask CandidateStarts(const char* at, const Text& text) {
    return CallOutOfLineWhere<!kCompareInline, &Starts<>>(at, text);
  }

  // The filter's steps tested at once: the test and the loop's own count cost about as much as a
  // register's compares (SSE2 on 100,000 lines of code: 43 instructions a step, 40 two a round).
  // A word's eight registers a step leave none for a second (riscv64: 16.2 million instructions
  // on that file two a round, 10.1 one), nor do z13's with the compare inline (s390x: 1.67
  // million two a round, 1.64 one; a dense stretch in every buffer before code 37.2 a line, 33.0
  // one).
  static constexpr std::size_t kStepsARound = kVectors >= 8 || kCompareInline ? 1 : 2;
  static constexpr std::size_t kRound = kStepsARound * kStep;

  // The places in a step of left bytes at which a text of size bytes lies wholly inside them.
  static constexpr Mask ValidStarts(std::size_t left, std::size_t size) {
    return left < size ? 0 : LowBits(left - size + 1);
  }

  static Mask StartsIn(const char* at, std::size_t left, const Text& text) {
    return Starts(at, text) & ValidStarts(left, text.window.size());
  }

  static std::size_t Count(Mask mask) {
    return static_cast<std::size_t>(__builtin_popcountll(mask));
  }

  // The "packed pair" filter: from p, in rounds of kStepsARound steps while a step's loads end
  // before stop + kStep + kWindow, only the steps in which the window's first byte and its rarest
  // other one stand at their distance apart are compared whole. Gives the first occurrence, or
  // npos with p where the rounds ended, fewer than a round's steps from stop + kStep; the LFs
  // passed are added to lfs.
  static std::size_t ScanSteps(const char* begin, std::size_t& p, std::size_t stop,
                               const Text& text, std::size_t& lfs) {
    std::size_t rare = text.rare;
    if constexpr (kAlignsTheFilter) {
      const std::size_t head = -reinterpret_cast<std::uintptr_t>(begin + p) % sizeof(Bytes);
      if (head != 0 && p <= stop) {
        const Mask starts = CandidateStarts(begin + p, text) & LowBits(head);
        if (starts != 0) return p + vectors::FirstOfStep(starts);
        lfs += Count(Lfs(begin + p) & LowBits(head));
        p += head;
      }
    }
    while (p + kRound <= stop + kStep) {
      const std::size_t rounds = std::min(kStepsPerSum / kStepsARound, (stop + kStep - p) / kRound);
      const std::size_t steps = rounds * kStepsARound;
      const Scanned scanned = ScanChunk(begin + p, steps, text, rare);
      lfs += scanned.lfs;
      if (scanned.starts != 0) {
        p += scanned.step;
        return p + vectors::FirstOfStep(scanned.starts);
      }
      p += steps * kStep;
      // Where the pair stands in more than one step in kMissedSteps without the window, the
      // filter takes the window's next byte in its place, in turn, until one holds.
      if (scanned.misses * kMissedSteps > steps && text.window.size() > 1) {
        rare = NextFilterByte(rare, text.window.size());
      }
    }
    return std::string_view::npos;
  }

  // The filter byte after the one at rare in a window of size bytes, the first taken by the
  // other: each place from 1 to size - 1 in turn.
  static std::size_t NextFilterByte(std::size_t rare, std::size_t size) {
    return rare % (size - 1) + 1;
  }

  // What a chunk of steps held: the LFs before the step where the window starts, if one does,
  // the place of that step and the window's starts in it, and the steps the pair stood in alone.
  struct Scanned {
    std::size_t lfs = 0;
    std::size_t step = 0;
    Mask starts = 0;
    std::size_t misses = 0;
  };

  // The filter's bytes, held in registers: the loop's loads could alias the text's, as far as
  // the compiler can tell.
  struct Filter {
    Bytes lf;
    Bytes first;
    Bytes second;
  };

  // The places in the step at at where the filter's pair stands, a lane each in some register,
  // and the step's LFs added to lanes.
  template <typename FirstIn, typename RareIn>
  [[gnu::always_inline]] static Bytes PairsInStep(const char* at, const Filter& filter,
                                                  std::size_t rare, FirstIn& firstLoads,
                                                  RareIn& rareLoads, Bytes& lanes) {
    Bytes pairs{};
    for (std::size_t v = 0; v < kVectors; ++v) {
      const char* const registerAt = at + v * V::kLanes;
      const Bytes bytes = firstLoads.Next(registerAt);
      pairs = pairs | V::MaybeEqualPairs(bytes, filter.first, rareLoads.Next(registerAt + rare),
                                         filter.second);
      lanes = V::AddMatches(lanes, V::Equal(bytes, filter.lf));
    }
    return pairs;
  }

  // Whether the window starts in the step at at, whose LFs and those of the steps after it, up to
  // after, lanes has counted already; scanned then tells where, and otherwise counts a miss. Out
  // of line where the filter's first loads are aligned: inlined, GCC keeps the step's addresses
  // for it, and spills them in the filter's loop (riscv64 on 100,000 lines of code: 8.24 million
  // instructions, where 8.80); elsewhere inline (amd64 with SSE2 alone: 2.02 million, where 2.04).
  [[gnu::always_inline]] static bool PickedStep(const char* begin, const char* at,
                                                const char* after, const Text& text, Bytes lanes,
                                                Scanned& scanned) {
    return CallOutOfLineWhere<kAlignsTheFilter, &CheckPickedStep>(begin, at, after, text, lanes,
                                                                  scanned);
  }
  [[gnu::always_inline]] static bool CheckPickedStep(const char* begin, const char* at,
                                                     const char* after, const Text& text,
                                                     Bytes lanes, Scanned& scanned) {
    const Mask starts = CandidateStarts(at, text);
    if (starts == 0) {
      ++scanned.misses;
      return false;
    }
    scanned.lfs = V::SumLanes(lanes);
    for (const char* counted = at; counted != after; counted += kStep) {
      scanned.lfs -= Count(Lfs(counted));
    }
    scanned.step = static_cast<std::size_t>(at - begin);
    scanned.starts = starts;
    return true;
  }

  // Steps from at on, a whole number of rounds, with the pair of the window's first byte and the
  // one at rare, one test of their pairs a round.
  [[gnu::always_inline]] static Scanned ScanChunk(const char* const begin, std::size_t steps,
                                                  const Text& text, const std::size_t rare) {
    const Filter filter{V::Fill('\n'), text.bytes[0], text.bytes[rare]};
    Scanned scanned;
    Bytes lanes{};
    auto firstLoads = FirstLoads(begin);
    auto rareLoads = InTurn(begin + rare);
    const char* const end = begin + steps * kStep;
    for (const char* at = begin; at != end; at += kRound) {
      std::array<Bytes, kStepsARound> pairs;
      Bytes any{};
      for (std::size_t s = 0; s < kStepsARound; ++s) {
        pairs[s] = PairsInStep(at + s * kStep, filter, rare, firstLoads, rareLoads, lanes);
        any = any | pairs[s];
      }
      if (!V::AnyMatch(any)) continue;
      for (std::size_t s = 0; s < kStepsARound; ++s) {
        if (V::AnyMatch(pairs[s]) &&
            PickedStep(begin, at + s * kStep, at + kRound, text, lanes, scanned))
          return scanned;
      }
    }
    scanned.lfs = V::SumLanes(lanes);
    return scanned;
  }

  // The first occurrence of the window at or after from, or npos, and the LFs passed on the way.
  static Found FindWindow(const Cursor& c, std::size_t from, const Text& text) {
    std::size_t lfs = 0;
    std::size_t p = from;
    if (c.size >= kStep + kWindow) {
      const std::size_t found = ScanSteps(c.begin, p, c.size - kStep - kWindow, text, lfs);
      if (found != std::string_view::npos) return {found, lfs, p};
    }
    PaddedStep step;
    for (; p < c.size; p += kStep) {
      // The steps the rounds left before the end are taken in place.
      const char* const at = step.At(c.begin, c.size, p);
      if (const Mask starts = StartsIn(at, c.size - p, text))
        return {p + vectors::FirstOfStep(starts), lfs, p};
      lfs += Count(Lfs(at) & LowBits(c.size - p));
    }
    return {std::string_view::npos, lfs, c.size};
  }

  static std::size_t CountLf(const Cursor& c, std::size_t from, std::size_t to) {
    std::size_t count = 0;
    for (; from + kStep <= to; from += kStep) count += Count(Lfs(c.begin + from));
    return count + utils::CountByte({c.begin + from, to - from}, '\n');
  }

  // Where the line that holds at starts, from the cursor's line on, where no LF stands from the
  // cursor to clear: only the bytes after that are looked at, so that a line that a search has
  // crossed whole is not read again backwards (lines of 64 KiB with the name at their ends, arm64:
  // 2.33 million instructions, where 2.97). Out of line in a flattened search: inlined there, it
  // left the filter's loop a register short on z13, which then kept its place in memory (1.72
  // million instructions on 100,000 lines of code, where 1.66); elsewhere a call a jump costs
  // more (amd64, a dense stretch in every buffer before code: 22.4 instructions a line, 21.8
  // inline).
  static std::size_t LineStart(const Cursor& c, std::size_t at) { return LineStart(c, at, c.pos); }
  static std::size_t LineStart(const Cursor& c, std::size_t at, std::size_t clear) {
    return CallOutOfLineWhere<Flattened, &LineStartAfter>(c, at, clear);
  }
  // The step before at is taken first, in one compare where it lies in the bytes: a jump's line
  // is nearly always shorter, and a call of memrchr took more than it (the plain C one of s390x
  // a sixteenth of a dense stretch's run before code). The last LF there is the one before the
  // line, wherever the cursor stands.
  static std::size_t LineStartAfter(const Cursor& c, std::size_t at, std::size_t clear) {
    if (at >= kStep) {
      const std::size_t from = at - kStep;
      if (const Mask lfs = Lfs(c.begin + from); lfs != 0)
        return from + vectors::AfterLastOfStep(lfs);
      if (clear >= from) return c.pos;
      at = from;
    }
    const void* lf = memrchr(c.begin + clear, '\n', at - clear);
    return lf == nullptr ? c.pos
                         : static_cast<std::size_t>(static_cast<const char*>(lf) - c.begin) + 1;
  }

  // How far from the cursor a search's count of LFs shows none: at most to the place found.
  static std::size_t Clear(const Cursor& c, const Found& found) {
    return found.lfs == 0 ? found.countedTo : c.pos;
  }

  static std::size_t LineEnd(const Cursor& c, std::size_t from) {
    const void* lf = std::memchr(c.begin + from, '\n', c.size - from);
    return lf == nullptr ? c.size
                         : static_cast<std::size_t>(static_cast<const char*>(lf) - c.begin);
  }

  // What the search learnt of the unfinished line at start, the last: each text's window starts
  // nowhere in it before the text's next place, and where it has none, before the last place
  // where the window could start whole in the bytes. Nothing of a line of a few steps: searching
  // them again costs less than learning (2 million lines of code, 0.3 % more instructions where
  // every line's was learnt).
  static constexpr std::size_t kWorthLearning = 4 * kStep;
  static Unfinished Learnt(const Texts& t, const Cursor& c, std::size_t start) {
    Unfinished learnt;
    if (c.size - start < kWorthLearning) return learnt;
    for (std::size_t k = 0; k < t.size; ++k) {
      const Text& text = t.texts[k];
      std::size_t from = start;
      if (text.next == std::string_view::npos) {
        from = c.size + 1 - std::min(c.size + 1, text.window.size());
      } else if (text.next != kNotYet) {
        from = text.next;
      }
      learnt.windowsFrom[k] = from > start ? from - start : 0;
    }
    return learnt;
  }

  // Every whole line counted.
  static LinesBefore NoneHolds(const Cursor& c) {
    const std::size_t end = LineStart(c, c.size);
    return {c.lines + CountLf(c, c.pos, end), end, false};
  }

  // Whether the line from start to end holds the texts longer than their windows as well.
  static bool HoldsWhole(const Texts& t, const Cursor& c, std::size_t start, std::size_t end) {
    if (!t.checkWhole) return true;
    for (std::size_t k = 0; k < t.size; ++k) {
      const Text& text = t.texts[k];
      if (text.whole.size() > text.window.size() && !HoldsText(c, start, end, text)) return false;
    }
    return true;
  }

  // Whether the line holds the text whole, compared there at each place its window starts, as
  // the window's search finds them in the line alone. A text that overlaps itself can have its
  // window start at nearly every place: once the bytes compared pass twice the line's and the
  // text's, the rest of the line is searched with utils::FindBytes, linear, instead.
  static bool HoldsText(const Cursor& c, std::size_t start, std::size_t end, const Text& text) {
    const std::size_t size = text.whole.size();
    const Cursor line{c.begin, end};
    std::size_t budget = 2 * (end - start + size);
    for (std::size_t from = start + text.offset;;) {
      const std::size_t window = FindWindow(line, from, text).at;
      // The later places leave less room still.
      if (window == std::string_view::npos || window - text.offset + size > end) return false;
      const char* const at = c.begin + window - text.offset;
      if (std::memcmp(at, text.whole.data(), size) == 0) return true;
      if (budget < size) {
        const std::string_view rest(at + 1, static_cast<std::size_t>(c.begin + end - at - 1));
        return utils::FindBytes(rest, text.whole) != std::string_view::npos;
      }
      budget -= size;
      from = window + 1;
    }
  }

  // Where the window of a text longer than kWindow bytes starts: at its start, unless that is
  // one byte repeated, which would match all along a run of it; then at its end, so that a text
  // like "aaaa...ab" is looked for by its last bytes, which few places match. Sixteen compares:
  // the texts are set up again for each buffer-full.
  static std::size_t WindowOffset(std::string_view whole) {
    if (whole.size() <= kWindow) return 0;
    const std::string_view first = whole.substr(0, kWindow);
    return first.find_first_not_of(first[0]) == std::string_view::npos ? whole.size() - kWindow : 0;
  }

  // How the dense pass finds the lines that may hold every text: by a byte of each, its rarest in
  // code, alone; by a pair of its bytes; or by its window compared whole.
  enum class DenseMode { Single, Pairs, Exact };

  // Each text's first byte and its filter byte, in every lane, and the filter byte's place in
  // the window.
  struct PairBytes {
    std::array<Bytes, kTexts> first;
    std::array<Bytes, kTexts> second;
    std::array<std::size_t, kTexts> secondAt;
    // The byte looked for alone, and its place in the window.
    std::array<Bytes, kTexts> single;
    std::array<std::size_t, kTexts> singleAt;
  };

  // The dense pass's filter: each text's pair, first the window's first byte and its rarest other
  // one, copied out of the texts so that they stay in registers, which the pass's loads could
  // alias.
  struct Pairs {
    PairBytes bytes;
    std::array<std::size_t, kTexts> sizes;
    // The windows whole, for the check of a line that holds every pair.
    std::array<WindowWords, kTexts> windows;
    // Whether each text's pair has taken its window's next byte since the pairs last held, and
    // whether they have failed again since: they then give way to the windows' whole compare at
    // once. One byte more a text: on 100,000 lines that each hold every pair of each text, trying
    // each byte in turn took 15.7 million instructions on amd64, and 15.0 with one.
    std::array<bool, kTexts> repicked = {};
    bool spent = false;
    explicit Pairs(const Texts& t) {
      for (std::size_t k = 0; k < kTexts; ++k) {
        const Text& text = t.texts[k];
        bytes.first[k] = text.bytes[0];
        bytes.second[k] = text.bytes[text.rare];
        bytes.secondAt[k] = text.rare;
        bytes.single[k] = text.bytes[text.single];
        bytes.singleAt[k] = text.single;
        sizes[k] = text.window.size();
        windows[k] = WindowWords(text.window);
      }
    }

    // After a run in which the pairs held.
    void Held() {
      repicked = {};
      spent = false;
    }

    // After a run in which they failed: gives each text whose pair stood without its window in
    // more lines of the run than kDenseRun / kStep / kMissedSteps (missed) the window's next byte
    // for its filter byte. False where one of them has no other byte, or has taken one since the
    // pairs last held, the pairs then as they were.
    bool Repick(const Texts& t, const std::array<std::size_t, kTexts>& missed) {
      if (spent) return false;
      std::array<std::size_t, kTexts> next = bytes.secondAt;
      bool any = false;
      for (std::size_t k = 0; k < t.size; ++k) {
        if (missed[k] * kMissedSteps <= kDenseRun / kStep) continue;
        if (repicked[k] || sizes[k] <= 2) {
          spent = true;
          return false;
        }
        next[k] = NextFilterByte(next[k], sizes[k]);
        repicked[k] = true;
        any = true;
      }
      for (std::size_t k = 0; k < t.size; ++k) {
        bytes.secondAt[k] = next[k];
        bytes.second[k] = t.texts[k].bytes[next[k]];
      }
      return any;
    }
  };

  // The places in the step at which text k's first byte and its filter byte stand at their
  // distance apart: every place at which its window starts, and perhaps a few others, which the
  // check of a line takes out. Two compares a place, where the window's every byte took up to 16.
  [[gnu::always_inline]] static Mask PairStarts(const char* at, const PairBytes& pairs,
                                                std::size_t k) {
    return PairStarts(at, StepRegisters(at), pairs, k);
  }

  // PairStarts where the step's bytes are in registers already: the dense pass loads them once
  // for the three texts and the LFs.
  [[gnu::always_inline]] static Mask PairStarts(const char* at, const Step& step,
                                                const PairBytes& pairs, std::size_t k) {
    const Step seconds = StepRegisters(at + pairs.secondAt[k]);
    Step results;
    for (std::size_t v = 0; v < kVectors; ++v) {
      results[v] = V::MaybeEqualPairs(step[v], pairs.first[k], seconds[v], pairs.second[k]);
    }
    return StepMarksOfStep(results);
  }

  // The places in the step, its bytes in registers, of text k's byte looked for alone. They mark
  // the byte itself, not the window's start before it: the window lies in one line, so the byte
  // marks the same line, and the step's own registers serve, with no loads of their own at the
  // byte's place in the window (s390x on 100,000 lines that each hold two of the texts: 4.48
  // million instructions, where 5.16 shifted back to the window's start).
  [[gnu::always_inline]] static Mask SingleMarks(const Step& step, const PairBytes& pairs,
                                                 std::size_t k) {
    Step results;
    for (std::size_t v = 0; v < kVectors; ++v) results[v] = V::Equal(step[v], pairs.single[k]);
    return StepMarksOfStep(results);
  }

  // Whether the line from start to end holds every text whole: its window, then, for a text
  // longer than that, the whole text.
  static bool HoldsAll(const Texts& t, const Cursor& c, std::size_t start, std::size_t end) {
    return FirstMissing(t, c, start, end) == t.size && HoldsWhole(t, c, start, end);
  }

  // The first text whose window the line from start to end lacks; t.size where it lacks none.
  static std::size_t FirstMissing(const Texts& t, const Cursor& c, std::size_t start,
                                  std::size_t end) {
    return FirstTextLacking(t,
                            [&](std::size_t k) { return HoldsWindow(c, start, end, t.texts[k]); });
  }

  // The first text k for which holds(k) is false, or t.size. Inline always, as the loops it took
  // the place of were: s390x's builds made a call of it (every pair of each text on every line,
  // 0.6 % more instructions).
  template <typename Holds>
  [[gnu::always_inline]] static std::size_t FirstTextLacking(const Texts& t, const Holds& holds) {
    std::size_t k = 0;
    while (k < t.size && holds(k)) ++k;
    return k;
  }

  // Whether the window of text stands in the line from start to end, a step at a time from its
  // start, each compare ended where no place is left: the few bytes of a line cost less so than
  // the set-up of a search.
  static bool HoldsWindow(const Cursor& c, std::size_t start, std::size_t end, const Text& text) {
    PaddedStep step;
    for (std::size_t p = start; p < end; p += kStep) {
      if (StartsIn(step.At(c.begin, c.size, p), end - p, text) != 0) return true;
    }
    return false;
  }

  // The first text whose window the line from start to end lacks, or t.size. A line of a step's
  // bytes at most has each window compared only at the places where its pair stands, a word at
  // a time; a longer one is searched a step at a time.
  static std::size_t FirstMissingShort(const Texts& t, const Pairs& pairs, const Cursor& c,
                                       std::size_t start, std::size_t end) {
    if (end - start > kStep) return FirstMissing(t, c, start, end);
    PaddedStep step;
    const char* const at = step.At(c.begin, c.size, start);
    return FirstTextLacking(t, [&](std::size_t k) {
      return pairs.windows[k].IsAtOneOf(
          at, PairStarts(at, pairs.bytes, k) & ValidStarts(end - start, pairs.sizes[k]));
    });
  }

  // The first text whose window the line of a step from its place start to end lacks, or t.size:
  // each window compared only where its pair stands (pairStarts), in the step's bytes at at,
  // which can be read kWindow bytes past the step.
  static std::size_t FirstMissingInStep(const Texts& t, const Pairs& pairs,
                                        const std::array<Mask, kTexts>& pairStarts, const char* at,
                                        std::size_t start, std::size_t end) {
    return FirstTextLacking(t, [&](std::size_t k) {
      return pairs.windows[k].IsAtOneOf(
          at, pairStarts[k] & ~LowBits(start) & ValidStarts(end, pairs.sizes[k]));
    });
  }

  // Where the dense pass stands: the start of the line it is in and the LFs it has passed. The
  // pass's own: none of it is passed to the check of a line, or kept in the cursor, whose
  // stores the step's loads of bytes would have to follow. The pass keeps beside it, for each
  // text, whether its pair stands in that line before the step, a bit that marks the step's
  // first LF as a place at its first byte would.
  struct DenseLine {
    std::size_t start;
    std::size_t lines = 0;
    // The steps in which every text's byte, pair or window stands, and the lines checked and
    // turned down, since the pass last judged itself.
    std::size_t busySteps = 0;
    std::size_t turnedDown = 0;
    // For each text, the lines turned down first for the lack of its window.
    std::array<std::size_t, kTexts> missed = {};
  };

  // What a step of the dense pass marks: its LFs, those of them whose lines hold every text's
  // byte, pair or window, as Mode looks for them, and the places that each text's marks.
  struct StepMarks {
    Mask lfs;
    Mask held;
    std::array<Mask, kTexts> places;
  };

  // The places in the step, its bytes at at and in step, that text k's byte, pair or window
  // marks, as Mode looks for them.
  template <DenseMode Mode>
  [[gnu::always_inline]] static Mask TextMarks(const Texts& t, const PairBytes& pairs,
                                               const char* at, const Step& step, std::size_t k) {
    if constexpr (Mode == DenseMode::Single) {
      return SingleMarks(step, pairs, k);
    } else if constexpr (Mode == DenseMode::Pairs) {
      return PairStarts(at, step, pairs, k);
    } else {
      return Starts<false>(at, t.texts[k]);
    }
  }

  // The places in the step where each text's window may start, by the places its byte, pair or
  // window marks there: a byte alone marks its own place, after the window's start.
  template <DenseMode Mode>
  static std::array<Mask, kTexts> WindowStarts(const PairBytes& pairs,
                                               std::array<Mask, kTexts> places) {
    if (Mode == DenseMode::Single) {
      for (std::size_t k = 0; k < kTexts; ++k) places[k] >>= pairs.singleAt[k];
    }
    return places;
  }

  // The marks of a step of the dense pass, the bytes at at, left of them in all.
  template <bool NearEnd, DenseMode Mode>
  [[gnu::always_inline]] static StepMarks MarkStep(const Texts& t, const PairBytes& pairs,
                                                   DenseLine& line,
                                                   std::array<Mask, kTexts>& carried,
                                                   const char* at, std::size_t left) {
    // A byte alone marks its own place, which the places valid near the end do not take.
    static_assert(!(NearEnd && Mode == DenseMode::Single));
    const Step step = StepRegisters(at);
    StepMarks marks;
    marks.lfs = NearEnd ? Lfs(step) & LowBits(left) : Lfs(step);
    marks.held = marks.lfs;
    // Nonzero where every text's byte, pair or window stands in the step.
    Mask inEvery = ~Mask{0};
    // Every place: a text missing from the three is filled in by a copy of one there.
    ForEachText([&](auto k) __attribute__((always_inline)) {
      Mask& starts = marks.places[k];
      starts = TextMarks<Mode>(t, pairs, at, step, k);
      if (NearEnd) starts &= ValidStarts(left, t.texts[k].window.size());
      inEvery = std::min(inEvery, starts);
      // Each start carries through the bytes after it, all ones in the LFs' complement, into
      // the next LF, which it marks; a start after the last LF carries out of the step.
      Mask lineMarks = 0;
      carried[k] = __builtin_add_overflow(~marks.lfs, starts | carried[k], &lineMarks) ? 1 : 0;
      marks.held &= lineMarks;
    });
    line.busySteps += inEvery != 0 ? 1 : 0;
    return marks;
  }

  // Whether a line that marks holds in the step at p, the bytes at at, is the declaration; the
  // cursor then stands at it.
  template <DenseMode Mode>
  static bool FoundIn(const Texts& t, const Pairs& pairs, Cursor& c, DenseLine& line,
                      const StepMarks& marks, std::size_t p, const char* at) {
    const HeldLine found =
        FirstHeld<Mode>(t, pairs, c, WindowStarts<Mode>(pairs.bytes, marks.places), line.start, p,
                        at, marks.lfs, marks.held);
    if (found.start != std::string_view::npos) {
      c.lines += line.lines + found.lfsBefore;
      c.pos = found.start;
      return true;
    }
    line.turnedDown += Count(marks.held);
    for (std::size_t k = 0; k < kTexts; ++k) line.missed[k] += found.missed[k];
    return false;
  }

  // Takes the line past the step at p, whose LFs are lfs.
  static void PassStep(DenseLine& line, std::size_t p, Mask lfs) {
    line.lines += Count(lfs);
    if (lfs != 0) line.start = p + vectors::AfterLastOfStep(lfs);
  }

  // One step of the dense pass at p, the bytes at at, left of them in all. Gives true where the
  // declaration is found, and the cursor then stands at it.
  template <bool NearEnd, DenseMode Mode = DenseMode::Pairs>
  [[gnu::always_inline]] static bool DenseStep(const Texts& t, const Pairs& pairs, Cursor& c,
                                               DenseLine& line, std::array<Mask, kTexts>& carried,
                                               std::size_t p, const char* at, std::size_t left) {
    const StepMarks marks = MarkStep<NearEnd, Mode>(t, pairs.bytes, line, carried, at, left);
    if (marks.held != 0 && FoundIn<Mode>(t, pairs, c, line, marks, p, at)) return true;
    PassStep(line, p, marks.lfs);
    return false;
  }

  // Calls each(k) for every text k, as a constant, where a loop's index kept more of the dense
  // pass's state for each text in memory: every pair on every line took 101 instructions a line
  // on amd64, 110 with the loop. Inline, as each must be, always: GCC made a call of the calls
  // for z14 (s390x, two texts on every line: 8.54 million instructions, where 5.84).
  template <typename Each>
  [[gnu::always_inline]] static void ForEachText(const Each& each) {
    [&]<std::size_t... K>(std::index_sequence<K...>) __attribute__((always_inline)) {
      (each(std::integral_constant<std::size_t, K>{}), ...);
    }
    (std::make_index_sequence<kTexts>{});
  }

  // The line a step found, or npos for none, and the step's LFs before it; for each text, the
  // lines turned down first for the lack of its window.
  struct HeldLine {
    std::size_t start;
    std::size_t lfsBefore;
    std::array<std::size_t, kTexts> missed;
  };

  // The first line whose LF held marks in the step at p, the line before the step's first LF
  // starting at lineStart, that holds every text whole, by the places where the texts' windows
  // may start in the step, starts. Out of line: the step calls it only where every text marks a
  // line. The starts are copied for it where it is called: by reference, the step stored them
  // every time (amd64 on 100,000 lines that each hold two of the texts: 4.01 million
  // instructions, where 4.14).
  template <DenseMode Mode>
  [[gnu::noinline]] static HeldLine FirstHeld(const Texts& t, const Pairs& pairs, const Cursor& c,
                                              std::array<Mask, kTexts> starts,
                                              std::size_t lineStart, std::size_t p, const char* at,
                                              Mask lfs, Mask held) {
    std::array<std::size_t, kTexts> missed = {};
    for (; held != 0; held &= held - 1) {
      const Mask before = lfs & LowBits(vectors::FirstOfStep(held));
      const std::size_t start = before == 0 ? lineStart : p + vectors::AfterLastOfStep(before);
      const std::size_t end = p + vectors::FirstOfStep(held);
      const std::size_t missing = FirstMissingHeld<Mode>(t, pairs, c, starts, p, at, start, end);
      if (missing == t.size && HoldsWhole(t, c, start, end)) return {start, Count(before), missed};
      if (missing < t.size) ++missed[missing];
    }
    return {std::string_view::npos, 0, missed};
  }

  // The first text whose window the line from start to end, whose LF the step at p holds,
  // lacks, or t.size. By the windows, a line that starts in the step holds every window, and
  // one from before it is checked whole: it may hold a pair carried from before the pass took
  // the windows.
  template <DenseMode Mode>
  static std::size_t FirstMissingHeld(const Texts& t, const Pairs& pairs, const Cursor& c,
                                      const std::array<Mask, kTexts>& starts, std::size_t p,
                                      const char* at, std::size_t start, std::size_t end) {
    if (Mode == DenseMode::Exact) return start >= p ? t.size : FirstMissing(t, c, start, end);
    return start >= p ? FirstMissingInStep(t, pairs, starts, at, start - p, end - p)
                      : FirstMissingShort(t, pairs, c, start, end);
  }

  // What the dense pass takes from step to step: where it stands, its line and its carries, and
  // whether it has found the declaration, the cursor then at it.
  struct DenseState {
    std::size_t p;
    DenseLine line;
    std::array<Mask, kTexts> carried = {};
    bool found = false;
  };

  // The dense pass's steps from the state's place to end, whose loads stay inside the bytes, as
  // Mode finds the lines; by the bytes alone, only until they fail.
  template <DenseMode Mode>
  [[gnu::always_inline]] static DenseState DenseRun(const Texts& t, const Pairs& pairs, Cursor& c,
                                                    DenseState state, std::size_t end) {
    if constexpr (Mode == DenseMode::Exact) {
      // Lines are checked on nearly every step here, in the loop, which a step that holds one
      // would otherwise leave and enter again (every pair of each text on every line, s390x:
      // 21.68 million instructions, where 22.42).
      for (; state.p < end; state.p += kStep) {
        if (DenseStep<false, Mode>(t, pairs, c, state.line, state.carried, state.p,
                                   c.begin + state.p, c.size - state.p)) {
          state.found = true;
          break;
        }
      }
    } else {
      for (;;) {
        const StepMarks marks = StepsToHeld<Mode>(t, pairs.bytes, c, state, end);
        if (marks.held == 0) break;
        if (FoundIn<Mode>(t, pairs, c, state.line, marks, state.p, c.begin + state.p)) {
          state.found = true;
          break;
        }
        PassStep(state.line, state.p, marks.lfs);
        state.p += kStep;
        if (Mode == DenseMode::Single && BytesAloneFail(state.line)) break;
      }
    }
    return state;
  }

  // The steps from the state's place to end up to the first whose marks hold a line, whose marks
  // it gives, and the state's place then at it; or no marks, where none holds one before end.
  // The loop calls nothing, so that the pass's values keep registers that a call would take: on
  // arm64, with the lines checked in the loop, the pairs' places in the window were loaded from
  // memory on every step (every pair on every line, 100,000 lines: 5.42 million instructions,
  // where 5.66).
  template <DenseMode Mode>
  [[gnu::always_inline]] static StepMarks StepsToHeld(const Texts& t, const PairBytes& pairs,
                                                      const Cursor& c, DenseState& state,
                                                      std::size_t end) {
    const char* const begin = c.begin;
    for (; state.p < end; state.p += kStep) {
      const StepMarks marks = MarkStep<false, Mode>(t, pairs, state.line, state.carried,
                                                    begin + state.p, c.size - state.p);
      if (marks.held != 0) return marks;
      PassStep(state.line, state.p, marks.lfs);
    }
    return {};
  }

  // Takes the line the pass stands in again from its start, as the pass leaves the bytes alone
  // for the pairs or the windows. Those mark where a window starts, and a byte alone its own
  // place: a window that starts in the last step and whose byte looked for alone lies in the next
  // would be marked by neither. Once a pass, for a line's bytes at most.
  static void TakeLineAgain(DenseState& state) {
    state.p = state.line.start;
    state.carried = {};
  }

  // Whether the texts' bytes alone have turned down more lines in the run than kDenseRun / kStep /
  // kMissedSteps: in code they stand in nearly every step, and the pass would take it for dense.
  static bool BytesAloneFail(const DenseLine& line) {
    return line.turnedDown * kMissedSteps > kDenseRun / kStep;
  }

  // Whether the jumps would come closer than kSparse bytes on the run just passed: every text
  // stood in one step for every kSparse bytes of it. A jump goes to the farthest text's place, so
  // the rarest text sets their pace.
  static bool StaysDense(const DenseLine& line) { return line.busySteps * kSparse >= kDenseRun; }

  // The dense pass from the cursor's line, in runs of kDenseRun bytes, each judged at its end as
  // the jumps are (StaysDense): it goes on while they would come close, and otherwise ends at the
  // first LF after the run. Gives true where it has found the declaration at the cursor;
  // otherwise the cursor stands at the start of the line the pass ended in.
  static bool DensePass(const Texts& t, Cursor& c) {
    Pairs pairs(t);
    DenseState state{c.pos, DenseLine{c.pos}};
    std::size_t& p = state.p;
    DenseLine& line = state.line;
    std::array<Mask, kTexts>& carried = state.carried;
    std::size_t limit = p + kDenseRun;
    const auto goesOn = [&] { return p < c.size && (p < limit || line.start < limit); };
    // The steps whose loads, and the check of a line's windows, stay inside the bytes, a run at
    // a time, then on to the run's line end, then the last steps, copied.
    const std::size_t wholeEnd = c.size >= kStep + kWindow ? c.size - kStep - kWindow + 1 : 0;
    // The pass looks for the texts' rarest bytes alone, until they turn down more lines than
    // BytesAloneFail allows (two texts on every line: 31.9 instructions a line on amd64, where
    // 36.9 by the pairs from the start); then for their pairs. Where the pairs' lines are turned
    // down as often, each text whose pair failed takes its window's next byte; where one fails
    // again before the pairs hold, the windows are compared whole for the next kExactRuns runs, and
    // then the pairs are tried again.
    DenseMode mode = DenseMode::Single;
    std::size_t exactRuns = 0;
    for (;;) {
      const std::size_t runEnd = std::min(limit, wholeEnd);
      state = mode == DenseMode::Single  ? DenseRun<DenseMode::Single>(t, pairs, c, state, runEnd)
              : mode == DenseMode::Pairs ? DenseRun<DenseMode::Pairs>(t, pairs, c, state, runEnd)
                                         : DenseRun<DenseMode::Exact>(t, pairs, c, state, runEnd);
      if (state.found) return true;
      if (mode == DenseMode::Single && BytesAloneFail(line)) {
        // The pairs take the rest of the run.
        mode = DenseMode::Pairs;
        TakeLineAgain(state);
        line.turnedDown = 0;
        line.missed = {};
        continue;
      }
      if (p < limit || !StaysDense(line)) break;
      if (mode == DenseMode::Exact) {
        if (--exactRuns == 0) mode = DenseMode::Pairs;
      } else if (line.turnedDown <= kDenseRun / kStep) {
        if (mode == DenseMode::Pairs) pairs.Held();
      } else if (!pairs.Repick(t, line.missed)) {
        mode = DenseMode::Exact;
        exactRuns = kExactRuns;
      }
      limit += kDenseRun;
      line.busySteps = 0;
      line.turnedDown = 0;
      line.missed = {};
    }
    // The last steps look for the pairs.
    if (mode == DenseMode::Single) TakeLineAgain(state);
    for (; p < wholeEnd && goesOn(); p += kStep) {
      if (DenseStep<false>(t, pairs, c, line, carried, p, c.begin + p, c.size - p)) return true;
    }
    PaddedStep step;
    for (; goesOn(); p += kStep) {
      const std::size_t left = c.size - p;
      if (DenseStep<true>(t, pairs, c, line, carried, p, step.Copy(c.begin + p, left), left))
        return true;
    }
    c.lines += line.lines;
    c.pos = line.start;
    bool all = p >= c.size;
    for (const Mask fromBefore : carried) all = all && fromBefore != 0;
    return all && HoldsAll(t, c, line.start, c.size);
  }

  // Moves the cursor to the line at start, with the LFs a search counted on the way; true where
  // the dense pass, if the jumps come too close, has found the declaration after it.
  static bool MoveTo(const Texts& t, Cursor& c, Jumps& jumps, std::size_t start,
                     const Found& found) {
    // No LF stands between a line's start and an occurrence in it, nor so before the count's end.
    c.lines +=
        found.countedTo <= start ? found.lfs + CountLf(c, found.countedTo, start) : found.lfs;
    c.pos = start;
    if (++jumps.count < kJudgedJumps) return false;
    const bool dense = c.pos - jumps.judgedFrom < kJudgedJumps * kSparse;
    jumps.count = 0;
    if (dense && DensePass(t, c)) return true;
    if (dense) jumps.held = 0;
    jumps.judgedFrom = c.pos;
    return false;
  }

  // The jumps, from the cursor's line to the line that holds the farthest of the texts' next
  // places, the texts taken in turn; where all of them stand in the cursor's line, it is the
  // declaration, once the texts longer than their windows are found in it whole.
  static LinesBefore Search(Texts& t, Cursor& c) {
    Jumps jumps;
    for (std::size_t k = 0;; k = (k + 1) % t.size) {
      Text& text = t.texts[k];
      Found found{text.next, 0, c.pos};
      if (text.next == kNotYet || text.next < c.pos) {
        // No LF stands before text.from, which lies in the first line.
        found = FindWindow(c, std::max(c.pos, text.from), text);
        text.next = found.at;
      }
      if (text.next == std::string_view::npos) {
        const std::size_t unfinished = LineStart(c, c.size, Clear(c, found));
        return {c.lines + found.lfs, unfinished, false, Learnt(t, c, unfinished)};
      }
      const std::size_t start = LineStart(c, text.next, Clear(c, found));
      if (start == c.pos) {
        ++jumps.held;
      } else {
        jumps.held = 1;
        if (MoveTo(t, c, jumps, start, found)) return {c.lines, c.pos, true};
      }
      if (jumps.held < t.size) continue;
      const std::size_t end = LineEnd(c, c.pos);
      if (HoldsWhole(t, c, c.pos, end)) return {c.lines, c.pos, true};
      if (end == c.size) return {c.lines, c.pos, false, Learnt(t, c, c.pos)};
      jumps.held = 0;
      if (MoveTo(t, c, jumps, end + 1, {end, 0, c.pos})) return {c.lines, c.pos, true};
    }
  }
};

}  // namespace cmd
