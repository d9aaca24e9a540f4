// Writing a whole text to a descriptor, as far as the descriptor takes it.
#pragma once

#include <string_view>

namespace cmd {

// Writes text in as many writes as it takes. A write interrupted by a signal is tried again, and
// a descriptor that a parent left non-blocking is waited on while it is full. Stops without a
// word at the first write that fails. A closed pipe ends the process by SIGPIPE.
void WriteAll(int fd, std::string_view text);

}  // namespace cmd
