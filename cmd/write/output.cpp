#include "cmd/write/output.hpp"

#include <utility>

#include "cmd/io/failure.hpp"
#include "cmd/io/fd.hpp"
#include "cmd/write/copy_in_pieces.hpp"

namespace cmd {

void Output::AppendInPieces(std::string_view text) {
  // A text the size of the buffer or more, a block of the listing, goes out as it stands after
  // what is held: copied through the buffer, the 38 MB listing of 2 million short fields took
  // 4 % of the run's instructions and a pass over its bytes.
  if (text.size() >= kCapacity) {
    Flush();
    ThrowIfFailed(WriteAll(fd_, text));
    return;
  }
  if (!buffer_) MakeRoom();
  CopyInPieces({buffer_.get(), capacity_}, used_, text, [this] { Flush(); });
}

void Output::MakeRoom() {
  if (buffer_) return Flush();
  buffer_ = std::make_unique_for_overwrite<char[]>(kCapacity);
  capacity_ = kCapacity;
}

Result<Done> Output::WriteHeld() {
  const std::size_t held = std::exchange(used_, 0);
  return WriteAll(fd_, std::string_view(buffer_.get(), held));
}

void Output::Flush() { ThrowIfFailed(WriteHeld()); }

void Output::ThrowIfFailed(const Result<Done>& written) const {
  if (!written.Ok()) throw Failure("write", name_, written.Error());
}

}  // namespace cmd
