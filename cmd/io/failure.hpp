// A failure that ends the run. It leaves the run as an exception, so that the input file and
// every record are released on the way out, and main reports it once: "panic: " and Text().
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "cmd/io/result.hpp"

namespace cmd {

// A line longer than the line reader holds: it ends the reading of the input file.
struct LineTooLong {
  bool operator==(const LineTooLong&) const = default;
};

// Why an action failed: the error number of the system call, or a line over the limit.
using Reason = std::variant<Error, LineTooLong>;

class Failure {
 public:
  // "open PATH: no such file or directory": what was being done, to what, and why it failed.
  Failure(std::string_view action, std::string_view name, const Reason& reason);
  // Memory ran out: told without taking any.
  static Failure OutOfMemory() noexcept { return Failure(); }

  std::string_view Text() const { return outOfMemory_ ? "out of memory" : std::string_view(text_); }

 private:
  Failure() noexcept : outOfMemory_(true) {}

  std::string text_;
  bool outOfMemory_ = false;
};

}  // namespace cmd
