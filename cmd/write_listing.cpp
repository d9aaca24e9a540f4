/*
 * One bracket writer serves both levels, the records of the listing and the tag words inside each
 * record; a callback writes the single item.
 */
#include "cmd/write_listing.hpp"

namespace cmd {

namespace {

// "[", the items separated by single spaces, "]".
template <typename Items, typename WriteItem>
void WriteBracketed(Output& out, const Items& items, WriteItem writeItem) {
  out.Append('[');
  bool first = true;
  for (const auto& item : items) {
    // The space goes before each item but the first, so no items give "[]", while the words "" and
    // "x" give "[ x]".
    if (!first) out.Append(' ');
    first = false;
    writeItem(item);
  }
  out.Append(']');
}

void WriteRecord(Output& out, const types::Field& field) {
  out.Append('{');
  out.Append(field.Name);
  out.Append(' ');
  out.Append(field.Type);
  out.Append(' ');
  WriteBracketed(out, field.Metadata, [&out](const std::string& word) { out.Append(word); });
  out.Append('}');
}

}  // namespace

void WriteListing(Output& out, const types::Fields& fields) {
  WriteBracketed(out, fields, [&out](const types::Field& field) { WriteRecord(out, field); });
  out.Append('\n');
}

}  // namespace cmd
