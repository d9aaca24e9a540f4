#include "cmd/write/write_listing.hpp"

#include <cstring>

namespace cmd {

namespace {

constexpr std::size_t kShortText = Records::kReadable;
// The most a short record's copy writes, and the room taken for a run of them at a time.
constexpr std::size_t kMostShortCopy = kRecordPunctuation + 2 * kShortText;
constexpr std::size_t kRunRoom = 4096;

// A record kept compactly whose head and tag are short: each is copied whole in one load and
// store, bytes past its end with it, which the next copy writes over.
char* CopyShortRecord(char* at, std::string_view head, std::string_view tag) {
  at = utils::CopyBytes(at, kRecordOpening);
  std::memcpy(at, head.data(), kShortText);
  at = utils::CopyBytes(at + head.size(), kTagOpening);
  std::memcpy(at, tag.data(), kShortText);
  return utils::CopyBytes(at + tag.size(), kRecordClosing);
}

// The records kept compactly, small ones a run at a time into the output's room: one test of
// room and one update of the output a run, where each record took its own.
void WriteCompactly(Output& out, Records::CompactRecords records) {
  while (!records.Empty()) {
    if (!records.NextIsSmall()) {
      const auto [head, tag] = records.Next();
      for (const std::string_view text : {kRecordOpening, head, kTagOpening, tag, kRecordClosing}) {
        out.Append(text);
      }
      continue;
    }
    out.AppendWritten(kRunRoom, [&records](char* at) {
      char* const last = at + kRunRoom - kMostShortCopy;
      do {
        const auto [head, tag] = records.Next();
        at = CopyShortRecord(at, head, tag);
      } while (at <= last && !records.Empty() && records.NextIsSmall());
      return at;
    });
  }
}

}  // namespace

void WriteListing(Output& out, const Records& records) {
  out.Append('[');
  records.ForEachRecord([&out](std::string_view text) { out.Append(text); },
                        [&out](Records::CompactRecords compact) { WriteCompactly(out, compact); });
  out.Append("]\n");
}

}  // namespace cmd
