/*
 * Gathers text in a buffer allocated on first use and writes it out on Flush, which turns a failed
 * write into a thrown Failure.
 */
#include "cmd/out/output.hpp"

#include <utility>

#include "cmd/io/failure.hpp"
#include "cmd/io/fd.hpp"
#include "cmd/out/copy_in_pieces.hpp"

namespace cmd {

void Output::AppendInPieces(std::string_view text) {
  if (!buffer_) {
    buffer_ = std::make_unique_for_overwrite<char[]>(kCapacity);
    capacity_ = kCapacity;
  }
  CopyInPieces({buffer_.get(), capacity_}, used_, text, [this] { Flush(); });
}

// The count is cleared before the write, so bytes whose write fails are not offered again.
Result<Done> Output::WriteHeld() {
  const std::size_t held = std::exchange(used_, 0);
  return WriteAll(fd_, std::string_view(buffer_.get(), held));
}

void Output::Flush() {
  if (const Result<Done> written = WriteHeld(); !written.Ok()) {
    throw Failure("write", name_, Error{written.ErrorNumber()});
  }
}

}  // namespace cmd
