// Writing a whole text to a descriptor, as far as the descriptor takes it.
#pragma once

#include <string_view>

namespace cmd {

// Writes text in as many writes as it takes, tried again when a signal interrupts one; stops
// without a word at the first that fails. A closed pipe ends the process by SIGPIPE.
void WriteAll(int fd, std::string_view text);

}  // namespace cmd
