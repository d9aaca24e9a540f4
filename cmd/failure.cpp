/*
 * Joins the message into text_ at construction, so Text() only views it.
 */
#include "cmd/failure.hpp"

#include "cmd/describe_error.hpp"

namespace cmd {

Failure::Failure(std::string_view action, std::string_view name, std::string_view reason)
    : text_(action) {
  text_.append(" ").append(name).append(": ").append(reason);
}

// DescribeError's result need only outlast the delegated call, which copies it.
Failure::Failure(std::string_view action, std::string_view name, int errorNumber)
    : Failure(action, name, DescribeError(errorNumber)) {}

}  // namespace cmd
