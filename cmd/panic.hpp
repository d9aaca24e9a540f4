// The failure report that ends a run: "panic: ", the failure's text, then a trace of the calls.
#pragma once

#include <string_view>

namespace cmd {

// Writes the report to standard error and ends the process with status 2. Whatever standard
// output holds must be flushed, and the input file released, before this is called.
[[noreturn]] void Panic(std::string_view text);

}  // namespace cmd
