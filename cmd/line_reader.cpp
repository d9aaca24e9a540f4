#include "cmd/line_reader.hpp"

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
    if (const void* lf = std::memchr(buffer_.data() + start_, '\n', end_ - start_)) {
      return TakeLine(static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.data()));
    }
  }
  // The last line, without LF.
  if (start_ == end_) return std::nullopt;
  return TakeLine(end_);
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
