// The field listing: every record on one bracketed line.
#pragma once

#include "cmd/output.hpp"
#include "types/field.hpp"

namespace cmd {

// "[{Name Type [tag words]} ...]" then LF; every text byte for byte as held.
void WriteListing(Output& out, const types::Fields& fields);

}  // namespace cmd
