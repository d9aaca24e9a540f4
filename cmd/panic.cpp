#include "cmd/panic.hpp"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "cmd/write_all.hpp"

namespace cmd {

namespace {

constexpr int kExitFailure = 2;
constexpr int kMaxFrames = 64;

// A symbol line reads "binary(mangled+0xoffset) [0xaddress]"; the name may be missing.
std::string DescribeFrame(std::string_view symbol) {
  const std::size_t open = symbol.find('(');
  const std::size_t plus = symbol.find('+', open);
  const std::size_t bracket = symbol.rfind('[');
  const std::string_view address =
      bracket == std::string_view::npos ? symbol : symbol.substr(bracket);
  if (open == std::string_view::npos || plus == std::string_view::npos || plus == open + 1) {
    return "?? " + std::string(address) + " in " + std::string(symbol.substr(0, open));
  }
  const std::string mangled(symbol.substr(open + 1, plus - open - 1));
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
  const std::string name = status == 0 && demangled ? demangled.get() : mangled;
  return name + " " + std::string(address);
}

// The frames that collect the trace (this function, and any wrapper around backtrace) come
// before the report's own frame; the trace starts there when it can be found.
int FirstReportFrame(void* const* frames, int count) {
  for (int k = 0; k < count; ++k) {
    Dl_info info;
    if (dladdr(frames[k], &info) != 0 && info.dli_saddr == reinterpret_cast<void*>(&Panic)) {
      return k;
    }
  }
  return 0;
}

std::string CallTrace() {
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  const std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count),
                                                             &std::free);
  std::string trace;
  const int first = FirstReportFrame(frames, count);
  for (int k = first; k < count; ++k) {
    trace += '#';
    trace += std::to_string(k - first);
    trace += ' ';
    trace += symbols ? DescribeFrame(symbols.get()[k]) : "??";
    trace += '\n';
  }
  return trace;
}

}  // namespace

void Panic(std::string_view text) {
  std::string report = "panic: ";
  report += text;
  report += "\n\n";
  report += CallTrace();
  WriteAll(STDERR_FILENO, report);
  std::_Exit(kExitFailure);
}

}  // namespace cmd
