/*
 * Puts the records between brackets through the output's buffer; the tail may stay held there
 * until the caller flushes.
 */
#include "cmd/out/write_listing.hpp"

namespace cmd {

void WriteListing(Output& out, const Fields& fields) {
  out.Append('[');
  fields.ForEachRecord([&out](std::string_view text) { out.Append(text); },
                       [&out](std::string_view head, std::string_view tag) {
                         out.Append(kRecordOpening, head, kTagOpening, tag, kRecordClosing);
                       });
  out.Append("]\n");
}

}  // namespace cmd
