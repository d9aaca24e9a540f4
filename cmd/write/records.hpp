// The records of a struct, kept in blocks as the listing's text or, for the shortest, compactly.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "types/field.hpp"
#include "utils/copy_bytes.hpp"

namespace cmd {

// The listing's punctuation around a record's head, "Name Type", and its tag text.
inline constexpr std::string_view kRecordOpening = " {";
inline constexpr std::string_view kTagOpening = " [";
inline constexpr std::string_view kRecordClosing = "]}";
// The tag opened and closed with nothing in it, as one copy.
inline constexpr std::string_view kEmptyTag = " []}";
static_assert(kEmptyTag.substr(0, kTagOpening.size()) == kTagOpening &&
              kEmptyTag.substr(kTagOpening.size()) == kRecordClosing);
// The bytes the listing adds to a record's head and tag.
inline constexpr std::size_t kRecordPunctuation =
    kRecordOpening.size() + kTagOpening.size() + kRecordClosing.size();

// A record is kept as the listing writes it, after a space from the record before, so that the
// listing of most records is their text as it stands. Its line holds at least the bytes of its
// head and tag, counting an LF for the head's space, and the listing adds 6: a record of fewer
// than kShortest bytes of them, whose listing could take more than twice its line (the 8 bytes
// of " {a  []}" for the 2 of "a" and its LF), is kept in a compact form instead, and so is every
// record after it in the block: the sizes of its head and its tag text, then those two texts, 3
// bytes for that line. Sizes of up to 15 and 7 share one byte below 0x80, the head's in its
// high bits; others follow a byte of 0x80, each in 7-bit groups lowest first with the top bit
// set on all but the last. Their punctuation is added as the listing is written, which takes
// longer than the copy of a text.
//
// The blocks are taken as they fill and never moved, so that keeping a record copies it once,
// and a record lies whole in one block. The first block is of kFirstBlockSize bytes and small
// pages, touched only as they fill, so that a small struct holds little more than its bytes.
// The blocks after it, of kBlockSize or as many as a longer record needs, are placed where the
// system may give them a huge page, one fault a block rather than 512, and advised for them
// while the system has free ones (cmd/write/free_huge_pages.hpp): an advised fault where it has
// none stalls while it gathers 2 MiB from memory in use. At most a record's size is left unused
// at a block's end, and the last block's 2 MiB is held beyond the records.
class Records {
 public:
  static constexpr std::size_t kFirstBlockSize = std::size_t{64} << 10;
  static constexpr std::size_t kBlockSize = std::size_t{2} << 20;

  // The bytes a record takes in either form.
  static std::size_t ListedSize(const types::Field& field) {
    return HeadSize(field) + field.Metadata.size() + kRecordPunctuation;
  }
  static std::size_t CompactSize(const types::Field& field) {
    const std::size_t head = HeadSize(field);
    const std::size_t tag = field.Metadata.size();
    return (IsSmall(head, tag) ? 1 : 1 + GroupsOf(head) + GroupsOf(tag)) + head + tag;
  }

  // Inline, and always so: the scan keeps every field of the struct, and GCC left it a call.
  // Throws std::bad_alloc when no block can be taken; the records kept before stay whole.
  [[gnu::always_inline]] void Append(const types::Field& field) {
    // The first record takes the first block, and so goes the slow way too.
    const std::size_t size = ListedSize(field);
    if (!IsShortest(size) && used_ + size <= listedRoom_) return PutListed(field);
    if (used_ + size <= compactRoom_) return PutCompact(field);
    AppendSlowly(field);
  }

  // Bytes that may be read from the start of a text of a record kept compactly, however short.
  static constexpr std::size_t kReadable = 16;

  // The records of a block kept compactly, taken in order.
  class CompactRecords {
   public:
    CompactRecords(const char* at, const char* end) : at_(at), end_(end) {}
    bool Empty() const { return at_ == end_; }
    // Whether the next record's sizes take one byte: its head is then of at most 15 bytes and
    // its tag of at most 7.
    bool NextIsSmall() const { return static_cast<unsigned char>(*at_) < kGroup; }
    // The next record's head and tag text.
    [[gnu::always_inline]] std::pair<std::string_view, std::string_view> Next() {
      const std::size_t first = static_cast<unsigned char>(*at_);
      const Sizes sizes = first < kGroup ? Sizes{.head = first >> kSmallTagBits,
                                                 .tag = first % (kMostSmallTag + 1),
                                                 .texts = at_ + 1}
                                         : TakeSizes(at_ + 1);
      at_ = sizes.texts + sizes.head + sizes.tag;
      return {{sizes.texts, sizes.head}, {sizes.texts + sizes.head, sizes.tag}};
    }

   private:
    const char* at_;
    const char* end_;
  };

  // Gives listed the records' text where they are kept as the listing's, and compact those kept
  // compactly, all in order. The first record has no space before it.
  template <typename Listed, typename Compact>
  void ForEachRecord(Listed listed, Compact compact) const {
    for (std::size_t k = 0; k < blocks_.size(); ++k) {
      const bool last = k + 1 == blocks_.size();
      const char* const start = blocks_[k].bytes.get();
      const char* at = start + (k == 0 ? 1 : 0);
      const char* const listedEnd =
          start + (last && !KeptCompactly() ? used_ : blocks_[k].listedEnd);
      if (at < listedEnd) listed(std::string_view(at, static_cast<std::size_t>(listedEnd - at)));
      const char* const end = start + (last ? used_ : blocks_[k].used);
      if (listedEnd != end) compact(CompactRecords(listedEnd, end));
    }
  }

 private:
  static constexpr std::size_t kShortest = 6;
  static constexpr std::size_t kGroup = 0x80;

  static bool IsShortest(std::size_t listedSize) {
    return listedSize < kShortest + kRecordPunctuation;
  }
  static constexpr std::size_t kMostSizesBytes = 1 + 2 * ((sizeof(std::size_t) * 8 + 6) / 7);
  static constexpr unsigned kSmallTagBits = 3;
  static constexpr std::size_t kMostSmallHead = 15;
  static constexpr std::size_t kMostSmallTag = 7;
  static_assert((kMostSmallHead << kSmallTagBits | kMostSmallTag) < kGroup);
  // The shortest records take one byte of sizes.
  static_assert(kShortest <= kMostSmallHead && kShortest <= kMostSmallTag);

  static std::size_t HeadSize(const types::Field& field) {
    return field.Name.size() + 1 + field.Type.size();
  }
  static bool IsSmall(std::size_t head, std::size_t tag) {
    return head <= kMostSmallHead && tag <= kMostSmallTag;
  }
  static std::size_t GroupsOf(std::size_t size) {
    std::size_t groups = 1;
    for (; size >= kGroup; size /= kGroup) ++groups;
    return groups;
  }
  static char* PutSize(char* at, std::size_t size);
  // The sizes of a record kept compactly, and where its texts start.
  struct Sizes {
    std::size_t head;
    std::size_t tag;
    const char* texts;
  };
  // The sizes that follow a byte of 0x80 at.
  static Sizes TakeSizes(const char* at);

  // The name, a space and the type. Where the type stands one space after the name in the line
  // they were split from, as in most fields, that text is copied whole: on short untagged fields
  // the three copies and their tests of size took a tenth of the run.
  [[gnu::always_inline]] static char* CopyHead(char* at, const types::Field& field) {
    const char* const nameEnd = field.Name.data() + field.Name.size();
    // An empty name may have no place in memory.
    if (!field.Name.empty() && field.Type.data() == nameEnd + 1 && *nameEnd == ' ') {
      return utils::CopyBytes(at, {field.Name.data(), field.Name.size() + 1 + field.Type.size()});
    }
    if (field.Type.empty()) return utils::CopyBytes(utils::CopyBytes(at, field.Name), " ");
    return utils::CopyBytes(utils::CopyBytes(utils::CopyBytes(at, field.Name), " "), field.Type);
  }

  // Each writes the record after the last one, where the block has room for it.
  [[gnu::always_inline]] void PutListed(const types::Field& field) {
    char* const start = blocks_.back().bytes.get();
    char* at = CopyHead(utils::CopyBytes(start + used_, kRecordOpening), field);
    if (field.Metadata.empty()) {
      at = utils::CopyBytes(at, kEmptyTag);
    } else {
      at = utils::CopyBytes(utils::CopyBytes(utils::CopyBytes(at, kTagOpening), field.Metadata),
                            kRecordClosing);
    }
    used_ = static_cast<std::size_t>(at - start);
  }
  [[gnu::always_inline]] void PutCompact(const types::Field& field) {
    const std::size_t head = HeadSize(field);
    const std::size_t tag = field.Metadata.size();
    char* const start = blocks_.back().bytes.get();
    char* at = start + used_;
    if (IsSmall(head, tag)) {
      *at++ = static_cast<char>(head << kSmallTagBits | tag);
    } else {
      *at++ = static_cast<char>(kGroup);
      at = PutSize(PutSize(at, head), tag);
    }
    at = CopyHead(at, field);
    if (tag != 0) at = utils::CopyBytes(at, field.Metadata);
    used_ = static_cast<std::size_t>(at - start);
  }

  bool KeptCompactly() const { return compactRoom_ != 0; }
  void KeepCompactly(bool compact) {
    listedRoom_ = compact ? 0 : capacity_;
    compactRoom_ = compact ? capacity_ - kMostSizesBytes - kReadable : 0;
  }
  void AppendSlowly(const types::Field& field);
  void TakeNextBlock(std::size_t bytes);

  struct Unmap {
    std::size_t size;
    void operator()(char* block) const;
  };
  struct Block {
    std::unique_ptr<char, Unmap> bytes;
    // Where its records kept compactly start, set as they start to be or as the block is left,
    // and where they end, set as it is left.
    std::size_t listedEnd = 0;
    std::size_t used = 0;
  };
  Block TakeBlock(std::size_t size);

  std::vector<Block> blocks_;
  // The size of the last block and the bytes taken in it; none when there is no block, so that
  // the first record takes one.
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  // The room for records in the form they are kept in now, none for the other: the last block's
  // records are kept compactly from its listedEnd on where compactRoom_ is not 0. The compact
  // room leaves out the longest sizes, and is tested with the size a record would take listed.
  std::size_t listedRoom_ = 0;
  std::size_t compactRoom_ = 0;
  // The blocks that may yet be advised for huge pages: half the free ones the system had when
  // the second block was taken.
  std::size_t hugeBlocksLeft_ = 0;
};

}  // namespace cmd
