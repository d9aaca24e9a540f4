// The failure report that ends a run: "panic: ", the failure's text, then a trace of the calls.
#pragma once

#include <string_view>

#include "cmd/write/output.hpp"

namespace cmd {

// Writes out what out still holds, then the report to standard error, and ends the process with
// status 2. The first failure is the one reported: a write that fails on the way is ignored. It
// takes no memory, so it serves when memory has run out and when nothing else could be
// allocated. Called only by main once the run is left, so the input file has been released.
[[noreturn]] void Panic(Output& out, std::string_view text);

}  // namespace cmd
