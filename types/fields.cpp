#include "types/fields.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace types {

void Fields::AppendAcrossBlocks(const Field& field) {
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
    if (used_ == kBlockSize) {
      blocks_.push_back(TakeBlock(!blocks_.empty()));
      used_ = 0;
    }
    const std::size_t count = std::min(text.size(), kBlockSize - used_);
    std::memcpy(blocks_.back().get() + used_, text.data(), count);
    used_ += count;
    text.remove_prefix(count);
  }
}

void Fields::Unmap::operator()(char* block) const { munmap(block, kBlockSize); }

// At an address that is a multiple of its size, so that the system may back it with huge pages:
// one page fault a block rather than one every 4 KiB. The first block is left to small pages, so
// that a small struct holds only the pages its records fill.
Fields::Block Fields::TakeBlock(bool hugePages) {
  void* const mapped =
      mmap(nullptr, 2 * kBlockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  char* const start = static_cast<char*>(mapped);
  const std::size_t before =
      (kBlockSize - reinterpret_cast<std::uintptr_t>(start) % kBlockSize) % kBlockSize;
  // What lies either side of the block is given back; where the system cannot split the mapping
  // to do so, it stays as unused address space, and nothing else is lost.
  if (before != 0) munmap(start, before);
  if (before != kBlockSize) munmap(start + before + kBlockSize, kBlockSize - before);
  Block block(start + before);
  // Advice, either way: where the system has no huge pages to give, the block has small ones;
  // where it gives them unasked, the first block still has small ones.
  madvise(block.get(), kBlockSize, hugePages ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
  return block;
}

}  // namespace types
