/*
 * Words an error number for the end of a failure's text.
 */
#include "cmd/io/describe_error.hpp"

#include <cctype>
#include <cstring>

namespace cmd {

std::string DescribeError(int errorNumber) {
  const char* text = strerrordesc_np(errorNumber);
  if (text == nullptr) {
    std::string unknown = "errno ";
    unknown += std::to_string(errorNumber);
    return unknown;
  }
  std::string description(text);
  if (!description.empty()) {
    // The cast matters: tolower is undefined for negative values other than EOF, which a plain
    // char can hold.
    description[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(description[0])));
  }
  return description;
}

}  // namespace cmd
