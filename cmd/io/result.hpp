// The one convention for what a system call gives, and for what the operations made of them give:
// a value, or the error number the call failed with.
#pragma once

#include <utility>
#include <variant>

namespace cmd {

// Why a call failed: errno as the call left it.
struct Error {
  int number;

  bool operator==(const Error&) const = default;
};

// The value of a call that gives nothing but its success.
struct Done {};

template <typename T>
class [[nodiscard]] Result {
 public:
  // Implicit, so that a call returns either its value or an Error as it stands.
  Result(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  Result(cmd::Error error) : value_(error) {}    // NOLINT(google-explicit-constructor)

  bool Ok() const { return value_.index() == 0; }
  T& Value() { return std::get<0>(value_); }
  const T& Value() const { return std::get<0>(value_); }
  // The failure, as it stands, to pass on.
  cmd::Error Error() const { return std::get<1>(value_); }

 private:
  std::variant<T, cmd::Error> value_;
};

}  // namespace cmd
