// A failure that ends the run. It leaves the run as an exception, so that the input file and
// every record are released on the way out, and main reports it once: "panic: " and Text().
#pragma once

#include <string>
#include <string_view>

namespace cmd {

class Failure {
 public:
  // "open PATH: no such file or directory": what was being done, to what, and why it failed.
  Failure(std::string_view action, std::string_view name, std::string_view reason);
  // The same, with the system's description of errorNumber as the reason.
  Failure(std::string_view action, std::string_view name, int errorNumber);
  // Memory ran out: told without taking any.
  static Failure OutOfMemory() noexcept { return Failure(); }

  std::string_view Text() const { return outOfMemory_ ? "out of memory" : std::string_view(text_); }

 private:
  Failure() noexcept : outOfMemory_(true) {}

  std::string text_;
  bool outOfMemory_ = false;
};

}  // namespace cmd
