#include "cmd/io/failure.hpp"

#include "cmd/io/describe_error.hpp"

namespace cmd {

namespace {

// The system's description of the error, or the report's words for a line over the limit.
std::string Describe(const Reason& reason) {
  if (const Error* error = std::get_if<Error>(&reason)) return DescribeError(error->number);
  return "token too long";
}

}  // namespace

Failure::Failure(std::string_view action, std::string_view name, const Reason& reason)
    : text_(action) {
  text_.append(" ").append(name).append(": ").append(Describe(reason));
}

}  // namespace cmd
