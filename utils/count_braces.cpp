/*
 * Instantiates the brace count for the lanes of vectors::Native, out of line.
 */
#include "utils/count_braces.hpp"

#include "utils/count_braces_lanes.hpp"
#include "vectors/native.hpp"

namespace utils {

Braces CountBraces(std::string_view text) { return count_braces::Count<vectors::Native>(text); }

}  // namespace utils
