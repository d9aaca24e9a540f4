#include "cmd/write/line_number.hpp"

#include <array>
#include <cstring>
#include <utility>

namespace cmd {

namespace {

constexpr std::size_t kStoresARound = 8;
static_assert(LineNumber::kBlock % kStoresARound == 0);

// One digit of each number in a block whose numbers take Width bytes, the first at number: eight
// stores a round, each at a constant distance from one register. A width known only as the run
// goes makes a CPU without scaled addresses compute each store's place (riscv64: 2.4 instructions
// a number, 1.4 this way). The stores are of chars, which may alias anything, so the loop keeps
// its own copies; and eight stores a round halve the time a store a round takes.
template <std::size_t Width>
void SetDigitOfEach(char* number, char digit) {
  for (std::size_t index = 0; index < LineNumber::kBlock; index += kStoresARound) {
    for (std::size_t k = 0; k < kStoresARound; ++k) number[k * Width] = digit;
    number += kStoresARound * Width;
  }
}

template <std::size_t Narrowest, std::size_t... Widths>
constexpr auto SetDigitOfEachOf(std::index_sequence<Widths...>) {
  return std::array{&SetDigitOfEach<Narrowest + Widths>...};
}

// The first block's text, 0 to 999, each with as many digits as it has: a copy at start, where
// formatting them took 35 instructions a number, more than the search of a thousand lines.
constexpr std::size_t kFirstBlockSize = 10 * 2 + 90 * 3 + 900 * 4;
constexpr std::array<char, kFirstBlockSize> kFirstBlock = [] {
  std::array<char, kFirstBlockSize> text{};
  std::size_t at = 0;
  for (std::size_t number = 0; number < LineNumber::kBlock; ++number) {
    const std::size_t digits = number < 10 ? 1 : number < 100 ? 2 : 3;
    for (std::size_t k = digits, rest = number; k > 0; --k, rest /= 10) {
      text[at + k - 1] = static_cast<char>('0' + rest % 10);
    }
    at += digits;
    text[at++] = '\n';
  }
  return text;
}();

}  // namespace

LineNumber::LineNumber() : text_(std::make_unique_for_overwrite<Text>()) {
  std::memcpy(text_->data(), kFirstBlock.data(), kFirstBlock.size());
}

// The block's first ten numbers written, then the first ten copied nine times with their tens
// digit set, then the first hundred alike with their hundreds digit: a store a number for most,
// and copies, where writing each number's digits took 35 instructions a number.
void LineNumber::WriteBlock() {
  char* const text = text_->data();
  const std::size_t width = width_;
  for (std::size_t index = 0; index < 10; ++index) {
    char* const number = text + index * width;
    std::memcpy(number, prefix_.data(), prefixSize_);
    const char digits[kIndexDigits + 1] = {'0', '0', static_cast<char>('0' + index), '\n'};
    std::memcpy(number + prefixSize_, digits, sizeof digits);
  }
  std::size_t digit = prefixSize_ + kIndexDigits - 2;
  for (std::size_t numbers = 10; numbers < kBlock; numbers *= 10, --digit) {
    for (std::size_t value = 1; value < 10; ++value) {
      char* const copy = text + value * numbers * width;
      std::memcpy(copy, text, numbers * width);
      for (std::size_t index = 0; index < numbers; ++index) {
        copy[index * width + digit] = static_cast<char>('0' + value);
      }
    }
  }
}

void LineNumber::NextBlock() {
  index_ = 0;
  // The block's number goes up by one: the digits from `changed` on are new.
  std::size_t changed = prefixSize_;
  while (changed > 0 && prefix_[changed - 1] == '9') prefix_[--changed] = '0';
  if (changed == 0) {
    // All nines, or the first block: one digit more, and every number is written anew.
    std::memmove(prefix_.data() + 1, prefix_.data(), prefixSize_);
    prefix_[0] = '1';
    ++prefixSize_;
    width_ = prefixSize_ + kIndexDigits + 1;
    WriteBlock();
    return;
  }
  ++prefix_[--changed];
  // One pass a changed digit, nearly always one pass: a store a number, with no call to copy,
  // by the pass for the block's width: every width from a prefix of one digit to one that fills
  // prefix_.
  constexpr std::size_t kNarrowest = 1 + kIndexDigits + 1;
  static constexpr auto kSetDigit = SetDigitOfEachOf<kNarrowest>(
      std::make_index_sequence<kMaxDigits + kIndexDigits + 1 - kNarrowest + 1>{});
  const auto setDigit = kSetDigit[width_ - kNarrowest];
  for (; changed < prefixSize_; ++changed) setDigit(text_->data() + changed, prefix_[changed]);
}

}  // namespace cmd
