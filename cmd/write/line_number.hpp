// The number of the line being examined, and the numbers after it, kept in decimal.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

namespace cmd {

// The numbers are held as the text of a block of a thousand consecutive ones, so that echoing a
// run of them is one copy, where formatting each number anew cost more than reading its line.
// Moving to the next block rewrites only the digits that change, nearly always one a number: the
// counter kept as text, as cat -n keeps it, raised a block at a time, a quarter of the time that
// raising each number in place took.
class LineNumber {
 public:
  static constexpr std::size_t kBlock = 1000;

  // The number 1.
  LineNumber();

  // How many numbers the block holds from this one on.
  std::size_t LeftInBlock() const { return kBlock - index_; }
  // This number and the count - 1 after it, each in decimal and LF; count <= LeftInBlock().
  std::string_view Texts(std::size_t count) const {
    const std::size_t first = Offset(index_);
    return {text_->data() + first, Offset(index_ + count) - first};
  }
  // Moves count numbers on, at most to the first of the next block.
  void Raise(std::size_t count) {
    index_ += count;
    if (index_ == kBlock) NextBlock();
  }

 private:
  // The digits of the largest int64.
  static constexpr std::size_t kMaxDigits = 19;
  static constexpr std::size_t kIndexDigits = 3;
  using Text = std::array<char, kBlock*(kMaxDigits + 1)>;

  // Where the text of the block's number at index starts.
  std::size_t Offset(std::size_t index) const {
    if (width_ != 0) return index * width_;
    // The first block, 0 to 999, whose numbers grow from one digit to three.
    if (index < 10) return index * 2;
    if (index < 100) return 20 + (index - 10) * 3;
    return 290 + (index - 100) * 4;
  }
  void NextBlock();
  void WriteBlock();

  // The digits the block's numbers share: the block's own number, none for the first block.
  std::array<char, kMaxDigits> prefix_ = {};
  std::size_t prefixSize_ = 0;
  // Bytes a number, LF included; 0 in the first block.
  std::size_t width_ = 0;
  std::size_t index_ = 1;
  // 20 KB, kept off the stack, which may be small.
  std::unique_ptr<Text> text_;
};

}  // namespace cmd
