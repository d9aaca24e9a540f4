#include "cmd/write/records.hpp"

#include <sys/mman.h>

#include <cstdint>
#include <new>

#include "cmd/write/free_huge_pages.hpp"

namespace cmd {

char* Records::PutSize(char* at, std::size_t size) {
  for (; size >= kGroup; size /= kGroup) *at++ = static_cast<char>(size % kGroup + kGroup);
  *at++ = static_cast<char>(size);
  return at;
}

Records::Sizes Records::TakeSizes(const char* at) {
  std::size_t sizes[2] = {};
  for (std::size_t& size : sizes) {
    for (unsigned shift = 0;; shift += 7) {
      const auto group = static_cast<unsigned char>(*at++);
      size |= std::size_t{group % kGroup} << shift;
      if (group < kGroup) break;
    }
  }
  return {.head = sizes[0], .tag = sizes[1], .texts = at};
}

// Append's test of room covers the longest sizes; a record that takes less still goes at the end
// of the block where it fits. A record too long for a block takes whole blocks of its own.
void Records::AppendSlowly(const types::Field& field) {
  const bool first = blocks_.empty();
  const bool shortest = !first && IsShortest(ListedSize(field));
  if (!first && !KeptCompactly() && shortest) {
    blocks_.back().listedEnd = used_;
    KeepCompactly(true);
  }
  // A compact record leaves kReadable bytes after it in its block.
  const std::size_t compactSize = CompactSize(field) + kReadable;
  const std::size_t bytes = KeptCompactly() ? compactSize : ListedSize(field);
  if (!first && capacity_ - used_ >= bytes) {
    return KeptCompactly() ? PutCompact(field) : PutListed(field);
  }
  TakeNextBlock(shortest ? compactSize : ListedSize(field));
  KeepCompactly(shortest);
  if (shortest) return PutCompact(field);
  PutListed(field);
}

void Records::TakeNextBlock(std::size_t bytes) {
  const std::size_t size = blocks_.empty() && bytes <= kFirstBlockSize
                               ? kFirstBlockSize
                               : (bytes + kBlockSize - 1) / kBlockSize * kBlockSize;
  Block block = TakeBlock(size);
  if (!blocks_.empty()) {
    if (!KeptCompactly()) blocks_.back().listedEnd = used_;
    blocks_.back().used = used_;
  }
  blocks_.push_back(std::move(block));
  capacity_ = size;
  used_ = 0;
}

void Records::Unmap::operator()(char* block) const { munmap(block, size); }

// The first block is advised against huge pages, which a system that gives them unasked could
// give it with the mappings beside it. A later one lies at an address that is a multiple of
// kBlockSize, so that the system may back it with huge pages, and is advised for them while the
// system had free ones.
Records::Block Records::TakeBlock(std::size_t size) {
  const auto map = [](std::size_t bytes) {
    void* const mapped =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    return static_cast<char*>(mapped);
  };
  if (blocks_.empty()) {
    Block block{.bytes = {map(size), Unmap{size}}};
    madvise(block.bytes.get(), size, MADV_NOHUGEPAGE);
    return block;
  }
  if (blocks_.size() == 1) hugeBlocksLeft_ = FreeBlocksOf(kBlockSize) / 2;
  char* const start = map(size + kBlockSize);
  const std::size_t before =
      (kBlockSize - reinterpret_cast<std::uintptr_t>(start) % kBlockSize) % kBlockSize;
  // What lies either side of the block is given back; where the system cannot split the mapping
  // to do so, it stays as unused address space, and nothing else is lost.
  if (before != 0) munmap(start, before);
  if (before != kBlockSize) munmap(start + before + size, kBlockSize - before);
  Block block{.bytes = {start + before, Unmap{size}}};
  if (hugeBlocksLeft_ > 0) {
    --hugeBlocksLeft_;
    madvise(block.bytes.get(), size, MADV_HUGEPAGE);
  }
  return block;
}

}  // namespace cmd
