#include "cmd/out/write_listing.hpp"

namespace cmd {

void WriteListing(Output& out, const Fields& fields) {
  out.Append('[');
  fields.ForEachBlock([&out](std::string_view text) { out.Append(text); });
  out.Append("]\n");
}

}  // namespace cmd
