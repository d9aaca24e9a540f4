#include "types/fields.hpp"

#include <algorithm>

namespace types {

void Fields::AppendAcrossBlocks(const Field& field) {
  AppendText(empty() ? "{" : " {");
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
      blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
      used_ = 0;
    }
    const std::size_t count = std::min(text.size(), kBlockSize - used_);
    std::memcpy(blocks_.back().get() + used_, text.data(), count);
    used_ += count;
    text.remove_prefix(count);
  }
}

}  // namespace types
