#include "cmd/write/write_listing.hpp"

#include <cstring>

namespace cmd {

namespace {

constexpr std::size_t kShortText = Records::kReadable;
constexpr std::size_t kPunctuation =
    kRecordOpening.size() + kTagOpening.size() + kRecordClosing.size();

// A record kept compactly whose head and tag are short: each is copied whole in one load and
// store, bytes past its end with it, which the next copy writes over.
char* CopyShortRecord(char* at, std::string_view head, std::string_view tag) {
  at = utils::CopyBytes(at, kRecordOpening);
  std::memcpy(at, head.data(), kShortText);
  at = utils::CopyBytes(at + head.size(), kTagOpening);
  std::memcpy(at, tag.data(), kShortText);
  return utils::CopyBytes(at + tag.size(), kRecordClosing);
}

}  // namespace

void WriteListing(Output& out, const Records& records) {
  out.Append('[');
  records.ForEachRecord([&out](std::string_view text) { out.Append(text); },
                        [&out](std::string_view head, std::string_view tag) {
                          if (head.size() <= kShortText && tag.size() <= kShortText) {
                            out.AppendWritten(kPunctuation + 2 * kShortText, [&](char* at) {
                              return CopyShortRecord(at, head, tag);
                            });
                          } else {
                            out.Append(kRecordOpening, head, kTagOpening, tag, kRecordClosing);
                          }
                        });
  out.Append("]\n");
}

}  // namespace cmd
