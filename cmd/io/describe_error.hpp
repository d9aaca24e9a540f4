// The system's description of an error number, as failure reports show it.
#pragma once

#include <string>

namespace cmd {

// The system's own text with a lower-case first letter, or "errno N" for a number it has no text
// for. The text does not depend on the locale.
std::string DescribeError(int errorNumber);

}  // namespace cmd
