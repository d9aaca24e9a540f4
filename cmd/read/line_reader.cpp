#include "cmd/read/line_reader.hpp"

#include <algorithm>
#include <utility>

namespace cmd {

LineReader::LineReader(ReadSome readSome, Source source)
    : readSome_(std::move(readSome)),
      source_(source),
      buffer_(static_cast<char*>(::operator new(kCapacity, kAlignment))) {}

std::optional<std::string_view> LineReader::NextAfterFill() {
  if (const std::size_t lf = FillToLf(); lf != end_) return TakeLine(lf);
  // The last line, without LF.
  if (start_ == end_) return std::nullopt;
  return TakeLine(end_);
}

std::size_t LineReader::FillToLf() {
  while (!ended_) {
    const std::size_t searched = end_ - start_;
    Fill();
    // A fill that ends the reading adds no bytes.
    if (ended_) break;
    const char* const from = buffer_.get() + start_ + searched;
    if (const void* lf = std::memchr(from, '\n', end_ - start_ - searched)) {
      return static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.get());
    }
  }
  return end_;
}

std::size_t LineReader::ReadSize() const {
  const std::size_t room = kCapacity - end_;
  return source_ == Source::RegularFile ? room : std::min(room, kStreamRead);
}

void LineReader::MovePending(std::size_t place) {
  if (place == start_) return;
  std::memmove(buffer_.get() + place, buffer_.get() + start_, end_ - start_);
  bufferOffset_ = bufferOffset_ + start_ - place;
  end_ = place + (end_ - start_);
  start_ = place;
}

// Called only when the pending bytes hold no LF: they are the start of the next line.
void LineReader::Fill() {
  const std::size_t pending = end_ - start_;
  MovePending(source_ == Source::RegularFile
                  ? PlaceForRead(bufferOffset_ + start_, pending, kCapacity)
                  : 0);
  if (end_ == kCapacity) {
    // A line over the limit gives no line at all.
    start_ = end_;
    ended_ = true;
    failure_ = LineTooLong{};
    return;
  }
  if (beforeRead_) beforeRead_();
  const Result<std::size_t> count = readSome_(buffer_.get() + end_, ReadSize());
  if (count.Ok() && count.Value() > 0) {
    end_ += count.Value();
    return;
  }
  ended_ = true;
  if (!count.Ok()) failure_ = count.Error();
}

}  // namespace cmd
