#include "cmd/write/line_number.hpp"

#include <cstring>

namespace cmd {

namespace {

constexpr std::size_t kStoresARound = 8;
static_assert(LineNumber::kBlock % kStoresARound == 0);

}  // namespace

LineNumber::LineNumber() : text_(std::make_unique_for_overwrite<Text>()) { WriteBlock(); }

void LineNumber::WriteBlock() {
  char* to = text_->data();
  for (std::size_t index = 0; index < kBlock; ++index) {
    std::memcpy(to, prefix_.data(), prefixSize_);
    to += prefixSize_;
    // Three digits from the second block on; as many as the number has in the first.
    const std::size_t digits = width_ != 0 ? kIndexDigits : index < 10 ? 1 : index < 100 ? 2 : 3;
    for (std::size_t k = digits, rest = index; k > 0; --k, rest /= 10) {
      to[k - 1] = static_cast<char>('0' + rest % 10);
    }
    to += digits;
    *to++ = '\n';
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
  // One pass a changed digit, nearly always one pass: a store a number, with no call to copy.
  // The stores are of chars, which may alias any member, so the loop keeps its own copies; and
  // eight stores a round halve the time a store a round takes.
  const std::size_t width = width_;
  for (; changed < prefixSize_; ++changed) {
    const char digit = prefix_[changed];
    char* number = text_->data() + changed;
    for (std::size_t index = 0; index < kBlock; index += kStoresARound) {
      for (std::size_t k = 0; k < kStoresARound; ++k) number[k * width] = digit;
      number += kStoresARound * width;
    }
  }
}

}  // namespace cmd
