// The field listing: every record on one bracketed line.
#pragma once

#include "cmd/write/output.hpp"
#include "cmd/write/records.hpp"

namespace cmd {

// "[{Name Type [tag words]} ...]" then LF; every text byte for byte as held. Most records are
// kept in that form already; the punctuation of the shortest is added here.
void WriteListing(Output& out, const Records& records);

}  // namespace cmd
