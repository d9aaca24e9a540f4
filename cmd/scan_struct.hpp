// The single pass over the file: line numbers echoed, the declaration found, its lines split.
#pragma once

#include <string_view>

#include "cmd/read/line_reader.hpp"
#include "cmd/write/output.hpp"
#include "cmd/write/records.hpp"

namespace cmd {

// Echoes the number of every line it examines. From the first line that holds structName,
// "type" and "struct", it splits each line into a record and counts its braces; once a "{" has
// been counted, the line that brings the balance to 0 or below is the last one split, and one more
// line is read and dropped. The lines that cannot be the declaration are passed over in bulk,
// only numbered. Read failures stay in the scanner for the caller.
Records ScanStruct(LineReader& scanner, Output& out, std::string_view structName);

}  // namespace cmd
