#include "cmd/out/fields.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "cmd/out/free_huge_pages.hpp"

namespace cmd {

void Fields::AppendAcrossBlocks(const types::Field& field) {
  AppendText(blocks_.empty() ? "{" : " {");
  AppendText(field.Name);
  AppendText(" ");
  AppendText(field.Type);
  AppendText(" [");
  AppendText(field.Metadata);
  AppendText("]}");
}

void Fields::AppendText(std::string_view text) {
  while (!text.empty()) {
    if (used_ == capacity_) {
      blocks_.push_back(TakeBlock(blocks_.size()));
      capacity_ = BlockSize(blocks_.size() - 1);
      used_ = 0;
    }
    const std::size_t count = std::min(text.size(), capacity_ - used_);
    std::memcpy(blocks_.back().get() + used_, text.data(), count);
    used_ += count;
    text.remove_prefix(count);
  }
}

void Fields::Unmap::operator()(char* block) const { munmap(block, size); }

// The first block is advised against huge pages, which a system that gives them unasked could
// give it with the mappings beside it. A later one lies at an address that is a multiple of its
// size, so that the system may back it with a huge page, and is advised for one while the system
// had free ones.
Fields::Block Fields::TakeBlock(std::size_t index) {
  const std::size_t size = BlockSize(index);
  const auto map = [](std::size_t bytes) {
    void* const mapped =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    return static_cast<char*>(mapped);
  };
  if (index == 0) {
    Block block(map(size), Unmap{size});
    madvise(block.get(), size, MADV_NOHUGEPAGE);
    return block;
  }
  if (index == 1) hugeBlocksLeft_ = FreeBlocksOf(size) / 2;
  char* const start = map(2 * size);
  const std::size_t before = (size - reinterpret_cast<std::uintptr_t>(start) % size) % size;
  // What lies either side of the block is given back; where the system cannot split the mapping
  // to do so, it stays as unused address space, and nothing else is lost.
  if (before != 0) munmap(start, before);
  if (before != size) munmap(start + before + size, size - before);
  Block block(start + before, Unmap{size});
  if (hugeBlocksLeft_ > 0) {
    --hugeBlocksLeft_;
    madvise(block.get(), size, MADV_HUGEPAGE);
  }
  return block;
}

}  // namespace cmd
