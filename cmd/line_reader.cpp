#include "cmd/line_reader.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "cmd/describe_error.hpp"

namespace cmd {

LineReader::LineReader(ReadSome readSome)
    : readSome_(std::move(readSome)), buffer_(kInitialCapacity) {}

std::optional<std::string_view> LineReader::NextAfterFill() {
  while (!ended_) {
    Fill();
    if (const std::optional<std::string_view> line = TakeBufferedLine()) return line;
  }
  // The last line, without LF.
  if (start_ == end_) return std::nullopt;
  return TakeLine(end_);
}

namespace {

// Counted a block at a time into a byte-wide sum, a loop the compiler turns into vector code.
std::size_t CountLf(const char* first, const char* last) {
  constexpr std::ptrdiff_t kBlock = 64;
  std::size_t count = 0;
  for (; last - first >= kBlock; first += kBlock) {
    unsigned char inBlock = 0;
    for (std::ptrdiff_t k = 0; k < kBlock; ++k) inBlock += first[k] == '\n' ? 1 : 0;
    count += inBlock;
  }
  for (; first < last; ++first) count += *first == '\n' ? 1 : 0;
  return count;
}

}  // namespace

std::size_t LineReader::SkipLinesBefore(std::uint64_t before) {
  if (before <= Offset()) return 0;
  const char* const first = buffer_.data() + start_;
  const char* const last = buffer_.data() + std::min<std::uint64_t>(end_, before - bufferOffset_);
  const std::size_t count = CountLf(first, last);
  if (count > 0) {
    const char* lf = last - 1;
    while (*lf != '\n') --lf;
    start_ = static_cast<std::size_t>(lf + 1 - buffer_.data());
  }
  return count;
}

// Called only when the pending bytes hold no LF: they are the start of the next line.
void LineReader::Fill() {
  if (start_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    end_ -= start_;
    bufferOffset_ += start_;
    start_ = 0;
  }
  if (end_ == buffer_.size()) {
    if (buffer_.size() == kMaxCapacity) {
      // A line over the limit gives no line at all.
      end_ = 0;
      ended_ = true;
      failure_ = "token too long";
      return;
    }
    buffer_.resize(buffer_.size() * 2);
  }
  const ssize_t count = readSome_(buffer_.data() + end_, buffer_.size() - end_);
  if (count > 0) {
    end_ += static_cast<std::size_t>(count);
    return;
  }
  ended_ = true;
  if (count < 0) failure_ = DescribeError(errno);
}

}  // namespace cmd
