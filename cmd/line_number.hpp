// The number of the line being examined, kept in decimal as it is raised.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace cmd {

// Raising a number held as text touches its last digit and only sometimes more, where
// formatting it anew for every line of a long file would cost more than the rest of the scan.
class LineNumber {
 public:
  // The digits of the largest int64 and the LF, with room to spare for a fixed-size copy.
  using Text = std::array<char, 24>;

  std::int64_t Value() const { return value_; }
  // The number in decimal, then LF: the first Size() bytes of Digits().
  const Text& Digits() const { return text_; }
  std::size_t Size() const { return size_; }
  // True when the next ten numbers differ only in their last digit.
  bool StartsTen() const { return text_[size_ - 2] == '0'; }

  void Raise() {
    ++value_;
    RaiseDigit(size_ - 2);
  }
  // Only when StartsTen(): the number has a tens digit, and its last digit stays 0.
  void RaiseByTen() {
    value_ += 10;
    RaiseDigit(size_ - 3);
  }

 private:
  void RaiseDigit(std::size_t digit) {
    for (;; --digit) {
      if (text_[digit] != '9') {
        ++text_[digit];
        return;
      }
      text_[digit] = '0';
      if (digit == 0) break;
    }
    // All nines up to here: one digit more.
    std::memmove(text_.data() + 1, text_.data(), size_);
    text_[0] = '1';
    ++size_;
  }

  std::int64_t value_ = 1;
  std::size_t size_ = 2;
  Text text_ = {'1', '\n'};
};

}  // namespace cmd
