// The records of a struct, kept in one buffer as the text the listing shows them in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "types/field.hpp"

namespace types {

// Each record is kept as the listing writes it, "{Name Type [tag words]}", after a space from the
// record before: the records take the bytes of their own listing, and no text or word is an
// allocation of its own. On a struct of 2 million tagged fields that took 180 MB down to the
// listing's 64 MB, and a tag of 65,000 spaces, each an empty word, from 2 MB to its own 64 KB.
//
// The text goes into blocks of kBlockSize bytes, taken as they fill and never moved, so that
// keeping a record copies it once; a record runs on from one block into the next. A block is
// taken whole from the system and its pages are touched only as they fill, so a small struct
// holds little more than its bytes.
class Fields {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

  // Inline: the scan keeps every field of the struct. Throws std::bad_alloc when no block can be
  // taken; the records kept before stay whole.
  void Append(const Field& field) {
    // The first record takes the first block, and so goes the slow way too.
    if (kBlockSize - used_ < RecordSize(field)) return AppendAcrossBlocks(field);
    char* const start = blocks_.back().get() + used_;
    char* at = Copy(Copy(start, " {"), field.Name);
    at = Copy(Copy(Copy(at, " "), field.Type), " [");
    at = Copy(Copy(at, field.Metadata), "]}");
    used_ += static_cast<std::size_t>(at - start);
  }

  bool empty() const { return blocks_.empty(); }

  // Gives write the records' text in order, a block at a time.
  template <typename Write>
  void ForEachBlock(Write write) const {
    for (std::size_t k = 0; k < blocks_.size(); ++k) {
      write(std::string_view(blocks_[k].get(), k + 1 < blocks_.size() ? kBlockSize : used_));
    }
  }

 private:
  // The record with the space before it.
  static std::size_t RecordSize(const Field& field) {
    return field.Name.size() + field.Type.size() + field.Metadata.size() + 7;
  }
  // Most texts of a record are a few bytes long: copied here in two loads and two stores that
  // may overlap, rather than by a call to memcpy, which cost more than the copy.
  static char* Copy(char* at, std::string_view text) {
    const std::size_t size = text.size();
    if (size >= sizeof(std::uint64_t) && size <= 2 * sizeof(std::uint64_t)) {
      CopyEnds<std::uint64_t>(at, text);
    } else if (size >= sizeof(std::uint32_t) && size < sizeof(std::uint64_t)) {
      CopyEnds<std::uint32_t>(at, text);
    } else if (size > 2 * sizeof(std::uint64_t)) {
      std::memcpy(at, text.data(), size);
    } else {
      for (std::size_t k = 0; k < size; ++k) at[k] = text[k];
    }
    return at + size;
  }
  // A text of one to two words: the word it starts with and the word it ends with.
  template <typename Word>
  static void CopyEnds(char* at, std::string_view text) {
    Word first;
    Word last;
    std::memcpy(&first, text.data(), sizeof first);
    std::memcpy(&last, text.data() + text.size() - sizeof last, sizeof last);
    std::memcpy(at, &first, sizeof first);
    std::memcpy(at + text.size() - sizeof last, &last, sizeof last);
  }
  void AppendAcrossBlocks(const Field& field);
  void AppendText(std::string_view text);

  std::vector<std::unique_ptr<char[]>> blocks_;
  // The bytes taken in the last block; a full block when there is none, so that the first
  // record takes one.
  std::size_t used_ = kBlockSize;
};

}  // namespace types
