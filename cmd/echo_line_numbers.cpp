#include "cmd/echo_line_numbers.hpp"

#include <cstring>

namespace cmd {

namespace {

constexpr std::size_t kTen = 10;

// Each number is copied whole as a block of fixed size, which compiles to a few moves; the
// bytes past its LF are overwritten by the next one.
char* WriteOne(char* to, const LineNumber& i) {
  std::memcpy(to, i.Digits().data(), sizeof(LineNumber::Text));
  return to + i.Size();
}

}  // namespace

void EchoLineNumbers(Output& out, LineNumber& i, std::size_t count) {
  while (count > 0) {
    char* const start = out.Reserve(kTen * sizeof(LineNumber::Text));
    char* to = start;
    if (count >= kTen && i.StartsTen()) {
      // Ten numbers that share all but their last digit, the byte before each LF.
      for (char digit = '0'; digit <= '9'; ++digit) {
        to = WriteOne(to, i);
        to[-2] = digit;
      }
      i.RaiseByTen();
      count -= kTen;
    } else {
      to = WriteOne(to, i);
      i.Raise();
      --count;
    }
    out.Commit(static_cast<std::size_t>(to - start));
  }
}

}  // namespace cmd
