// The line reader over the input file: LF-ended lines as views into one bounded buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "cmd/fd.hpp"
#include "cmd/read_placement.hpp"

namespace cmd {

// The reason a line over the limit is reported with.
inline constexpr std::string_view kLineTooLong = "token too long";

// What ended the reading before the end of the file.
struct ReadFailure {
  // The error number of the read that failed; 0 for a line over the limit.
  int errorNumber;

  static constexpr ReadFailure LineTooLong() { return {0}; }
  // kLineTooLong, or the system's description of the error.
  std::string Reason() const;
  bool operator==(const ReadFailure&) const = default;
};

// A line ends at LF; one CR before the LF, or at the end of a last line without LF, is dropped.
// A line and its LF must fit in the buffer, so no line longer than kLongestLine is ever given or
// skipped: a longer one ends the reading with ReadFailure::LineTooLong. The first failure ends
// the reading and is kept for the caller to report.
class LineReader {
 public:
  static constexpr std::size_t kCapacity = 65536;
  static constexpr std::size_t kLongestLine = kCapacity - 1;
  // Reads of a stream fill at most this much of the buffer, doubling while a long line needs more
  // and back again after it, so that a pipe shared with another reader loses no more to this one
  // than a line needs.
  static constexpr std::size_t kFirstStreamCapacity = 4096;

  // A regular file is read in buffer-fulls placed in step with the file's pages; every other
  // kind (a pipe, a FIFO, a terminal, a device) a little at a time.
  enum class Source { RegularFile, Stream };

  LineReader(ReadSome readSome, Source source);

  // The next line, valid until the next call; nothing once the reading has ended.
  // Inline for a line already in the buffer: the scan asks for every line of the struct.
  // The line is made here rather than passed on from another optional: GCC copied that one
  // through the stack, a store of its flag byte and a load of the word that holds it, which
  // took 15 % of the time a short line of a struct takes.
  std::optional<std::string_view> Next() {
    const std::size_t lf = BufferedLf();
    if (lf == end_) return NextAfterFill();
    return TakeLine(lf);
  }

  // Passes over the whole lines in the buffer ahead of the first buffered occurrence of needle,
  // as if Next had given them, and gives how many. Reads nothing from the file.
  std::size_t SkipLinesWithout(std::string_view needle);

  // The failure that ended the reading, if one did.
  const std::optional<ReadFailure>& Failure() const { return failure_; }

 private:
  // Page-aligned, so that reads can be placed in step with the file's pages.
  static constexpr std::align_val_t kAlignment{kPageSize};
  struct FreeBuffer {
    void operator()(char* buffer) const { ::operator delete(buffer, kAlignment); }
  };

  // The bytes read and not yet given as lines.
  std::string_view Pending() const { return {buffer_.get() + start_, end_ - start_}; }
  // Where the first LF the buffer holds stands, or end_ when it holds none.
  std::size_t BufferedLf() const {
    const void* lf = std::memchr(buffer_.get() + start_, '\n', end_ - start_);
    return lf == nullptr ? end_
                         : static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.get());
  }
  // The line up to end, and the LF there if there is one.
  std::string_view TakeLine(std::size_t end) {
    std::string_view line(buffer_.get() + start_, end - start_);
    start_ = end < end_ ? end + 1 : end;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  std::optional<std::string_view> NextAfterFill();
  // The least of 4,096, 8,192 ... bytes that leaves room after the pending ones, or the whole
  // buffer.
  static std::size_t StreamCapacity(std::size_t pending);
  void MovePending(std::size_t place);
  void Fill();

  ReadSome readSome_;
  Source source_;
  std::unique_ptr<char, FreeBuffer> buffer_;
  // How much of the buffer reads may fill.
  std::size_t capacity_;
  // The offset in the file of the buffer's first byte.
  std::uint64_t bufferOffset_ = 0;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  std::optional<ReadFailure> failure_;
};

}  // namespace cmd
