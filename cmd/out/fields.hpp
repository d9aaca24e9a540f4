// The records of a struct, kept in one buffer as the text the listing shows them in.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "types/field.hpp"
#include "utils/copy_bytes.hpp"

namespace cmd {

// Each record is kept as the listing writes it, "{Name Type [tag words]}", after a space from the
// record before: the records take the bytes of their own listing, and no text or word is an
// allocation of its own. On a struct of 2 million 31-byte fields that took the peak memory from
// 344 MB (172 bytes a field) to 71 MB (35), and on 300 tags of 65,000 spaces, each an empty
// word, from 626 MB to 22 MB: 75 KB a field, its own bytes and a little.
//
// The text goes into blocks, taken as they fill and never moved, so that keeping a record copies
// it once; a record runs on from one block into the next. The first block is of kFirstBlockSize
// bytes and small pages, touched only as they fill, so that a small struct holds little more
// than its bytes. The blocks after it, of kBlockSize, are placed where the system may give them
// a huge page, one fault a block rather than 512, and advised for them while the system has free
// ones (cmd/out/free_huge_pages.hpp): an advised fault where it has none stalls while it gathers
// 2 MiB from memory in use. On 2 million fields of 300 bytes, a 600 MB listing, the run took 0.18
// to 0.24 s advised with huge pages free, 0.47 to 0.54 s unadvised, and 1.2 to 2.6 s advised
// when the system had to gather them. At most the last block's 2 MiB is held beyond the records.
class Fields {
 public:
  static constexpr std::size_t kFirstBlockSize = std::size_t{64} << 10;
  static constexpr std::size_t kBlockSize = std::size_t{2} << 20;

  // Inline, and always so: the scan keeps every field of the struct, and GCC left it a call. Throws
  // std::bad_alloc when no block can be taken; the records kept before stay whole.
  [[gnu::always_inline]] void Append(const types::Field& field) {
    // The first record takes the first block, and so goes the slow way too.
    if (capacity_ - used_ < RecordSize(field)) return AppendAcrossBlocks(field);
    char* const start = blocks_.back().get() + used_;
    char* at = CopyHead(utils::CopyBytes(start, " {"), field);
    if (field.Metadata.empty()) {
      at = utils::CopyBytes(at, " []}");
    } else {
      at = utils::CopyBytes(utils::CopyBytes(utils::CopyBytes(at, " ["), field.Metadata), "]}");
    }
    used_ += static_cast<std::size_t>(at - start);
  }

  // Gives write the records' text in order, a block at a time.
  template <typename Write>
  void ForEachBlock(Write write) const {
    for (std::size_t k = 0; k < blocks_.size(); ++k) {
      write(std::string_view(blocks_[k].get(), k + 1 < blocks_.size() ? BlockSize(k) : used_));
    }
  }

 private:
  // The name, a space and the type. Where the type stands one space after the name in the line
  // they were split from, as in most fields, that text is copied whole: on short untagged fields
  // the three copies and their tests of size took a tenth of the run.
  [[gnu::always_inline]] static char* CopyHead(char* at, const types::Field& field) {
    const char* const nameEnd = field.Name.data() + field.Name.size();
    // An empty name may have no place in memory.
    if (!field.Name.empty() && field.Type.data() == nameEnd + 1 && *nameEnd == ' ') {
      return utils::CopyBytes(at, {field.Name.data(), field.Name.size() + 1 + field.Type.size()});
    }
    return utils::CopyBytes(utils::CopyBytes(utils::CopyBytes(at, field.Name), " "), field.Type);
  }

  // The record with the space before it.
  static std::size_t RecordSize(const types::Field& field) {
    return field.Name.size() + field.Type.size() + field.Metadata.size() + 7;
  }
  void AppendAcrossBlocks(const types::Field& field);
  void AppendText(std::string_view text);

  static constexpr std::size_t BlockSize(std::size_t index) {
    return index == 0 ? kFirstBlockSize : kBlockSize;
  }
  struct Unmap {
    std::size_t size;
    void operator()(char* block) const;
  };
  using Block = std::unique_ptr<char, Unmap>;
  Block TakeBlock(std::size_t index);

  std::vector<Block> blocks_;
  // The size of the last block and the bytes taken in it; none when there is no block, so that
  // the first record takes one.
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  // The blocks that may yet be advised for huge pages: half the free ones the system had when
  // the second block was taken.
  std::size_t hugeBlocksLeft_ = 0;
};

}  // namespace cmd
