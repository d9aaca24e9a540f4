// The line reader over the input file: LF-ended lines as views into one bounded buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "cmd/io/failure.hpp"
#include "cmd/io/fd.hpp"
#include "cmd/read/kind_of_source.hpp"
#include "cmd/read/read_placement.hpp"

namespace cmd {

// A line ends at LF; one CR before the LF, or at the end of a last line without LF, is dropped.
// A line and its LF must fit in the buffer, so no line longer than kLongestLine is ever given or
// skipped: a longer one ends the reading with LineTooLong. The first failure, that or a read's
// error, ends the reading and is kept for the caller to report.
class LineReader {
 public:
  static constexpr std::size_t kCapacity = 65536;
  static constexpr std::size_t kLongestLine = kCapacity - 1;
  // Each read of a stream asks for this much after the pending bytes, or the rest of the buffer
  // where less is left: a pipe shared with another reader loses at most this much past the last
  // line taken, and a long line takes no read smaller than this on the way.
  static constexpr std::size_t kStreamRead = 4096;

  // How the file is read, as cmd/read/kind_of_source.hpp tells it.
  using Source = cmd::Source;

  LineReader(ReadSome readSome, Source source);

  // Calls beforeRead before each read from now on, or nothing where it is empty: whoever holds
  // output for the lines given writes it out there, since a read may wait.
  void BeforeEachRead(std::function<void()> beforeRead) { beforeRead_ = std::move(beforeRead); }

  // The next line, valid until the next call; nothing once the reading has ended.
  // Inline for a line already in the buffer: the declaration search asks for each line it
  // examines alone. The line is made here rather than passed on from another optional: GCC
  // copied that one through the stack, a store of its flag byte and a load of the word that holds
  // it, which took 15 % of the time a short line of a struct takes.
  std::optional<std::string_view> Next() {
    const std::size_t lf = BufferedLf();
    if (lf == end_) return NextAfterFill();
    return TakeLine(lf);
  }

  // The bytes read and not yet given as lines, from the start of the next line.
  std::string_view Pending() const { return {buffer_.get() + start_, end_ - start_}; }

  // The first size pending bytes as the next line, which an LF after them ends, or the end of the
  // reading; the LF is passed, and one CR at the line's end dropped, as Next does.
  std::string_view Take(std::size_t size) { return TakeLine(start_ + size); }

  // Passes over the first size pending bytes, whole lines, as if Next had given them.
  void PassOver(std::size_t size) { start_ += size; }

  // Reads once more after the pending bytes, which must hold no LF; false once the reading has
  // ended, before or in this read. The pending bytes may still hold no LF: the declaration
  // search takes an unfinished line up where it left it, and a search here for the LF took a
  // pass of memchr over every byte of a long line (0.57 instructions a byte of 64 KiB lines on
  // arm64).
  bool ReadMore() {
    if (!ended_) Fill();
    return !ended_;
  }

  // The failure that ended the reading, if one did.
  const std::optional<Reason>& ReadFailure() const { return failure_; }

 private:
  // Page-aligned, so that reads can be placed in step with the file's pages.
  static constexpr std::align_val_t kAlignment{kPageSize};
  struct FreeBuffer {
    void operator()(char* buffer) const { ::operator delete(buffer, kAlignment); }
  };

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
  // Reads until the bytes read after the pending ones, which hold no LF, hold one, and gives
  // where it stands; end_ once the reading has ended first. Only the new bytes are searched, so
  // a long line that a stream brings a few bytes a read costs its length, not its length times
  // the reads.
  std::size_t FillToLf();
  // How many bytes the next read asks for after the pending ones.
  std::size_t ReadSize() const;
  void MovePending(std::size_t place);
  void Fill();

  ReadSome readSome_;
  std::function<void()> beforeRead_;
  Source source_;
  std::unique_ptr<char, FreeBuffer> buffer_;
  // The offset in the file of the buffer's first byte.
  std::uint64_t bufferOffset_ = 0;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  std::optional<Reason> failure_;
};

}  // namespace cmd
