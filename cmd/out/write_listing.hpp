// The field listing: every record on one bracketed line.
#pragma once

#include "cmd/out/fields.hpp"
#include "cmd/out/output.hpp"

namespace cmd {

// "[{Name Type [tag words]} ...]" then LF; every text byte for byte as held. The records are
// kept in that form already: the listing is their text between the brackets.
void WriteListing(Output& out, const Fields& fields);

}  // namespace cmd
