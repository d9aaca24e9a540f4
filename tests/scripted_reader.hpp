// The one fake source of bytes for the tests and fuzz targets: a text served in reads whose
// sizes the script chooses, then the end, or a read that fails with an error number.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmd/io/fd.hpp"
#include "cmd/read/kind_of_source.hpp"
#include "cmd/read/read_placement.hpp"

namespace testing_support {

// Both ways a file is read, for the tests that serve a script as each.
inline constexpr cmd::Source kBothSources[] = {cmd::Source::RegularFile, cmd::Source::Stream};

class ScriptedReader {
 public:
  // One read asked for.
  struct Read {
    std::size_t offset;    // where in the text it starts
    std::size_t position;  // the destination's place within a page
    std::size_t size;      // the room it offered
  };
  // The most the read with the given index (0, 1, ...) serves.
  using Sizes = std::function<std::size_t(std::size_t index)>;

  explicit ScriptedReader(std::string text, std::size_t readSize = std::size_t{1} << 20)
      : text_(std::move(text)), sizes_([readSize](std::size_t) { return readSize; }) {}
  ScriptedReader(std::string text, Sizes sizes)
      : text_(std::move(text)), sizes_(std::move(sizes)) {}
  // Its source refers to it: it stays where it was made.
  ScriptedReader(const ScriptedReader&) = delete;
  ScriptedReader& operator=(const ScriptedReader&) = delete;

  // The read that would start at offset fails with errorNumber, and none is served after it: at
  // the text's size or beyond, the read after the last byte fails instead of giving the end.
  ScriptedReader& FailAt(std::size_t offset, int errorNumber) {
    failAt_ = std::min(offset, text_.size());
    errorNumber_ = errorNumber;
    return *this;
  }

  // The source, which refers to this script: it must outlive every read.
  cmd::ReadSome Source() {
    return [this](char* buffer, std::size_t size) { return Serve(buffer, size); };
  }

  const std::vector<Read>& Reads() const { return reads_; }
  // The bytes served so far.
  std::size_t Offset() const { return offset_; }
  // Reads asked for after the end or the failure had been given.
  int CallsAfterEnd() const { return callsAfterEnd_; }

 private:
  cmd::Result<std::size_t> Serve(char* buffer, std::size_t size) {
    if (ended_) ++callsAfterEnd_;
    reads_.push_back({offset_, reinterpret_cast<std::uintptr_t>(buffer) % cmd::kPageSize, size});
    const std::size_t last = failAt_.value_or(text_.size());
    const std::size_t count = std::min({size, sizes_(reads_.size() - 1), last - offset_});
    if (count == 0 && offset_ == last) {
      ended_ = true;
      if (failAt_) return cmd::Error{errorNumber_};
      return std::size_t{0};
    }
    std::memcpy(buffer, text_.data() + offset_, count);
    offset_ += count;
    return count;
  }

  std::string text_;
  Sizes sizes_;
  std::optional<std::size_t> failAt_;
  int errorNumber_ = 0;
  std::size_t offset_ = 0;
  std::vector<Read> reads_;
  int callsAfterEnd_ = 0;
  bool ended_ = false;
};

}  // namespace testing_support
