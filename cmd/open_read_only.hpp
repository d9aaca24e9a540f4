// Opening the input file by path, for reading only.
#pragma once

#include <string>

namespace cmd {

// The new descriptor, or minus the error number. A path that holds a NUL byte names no file
// the system can open, and fails with EINVAL rather than opening a shorter path.
int OpenReadOnly(const std::string& path);

}  // namespace cmd
