#include "cmd/panic.hpp"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <new>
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

// "panic: ", the text, a blank line, then one line a frame, innermost first.
std::string Report(std::string_view text, void* const* frames, int count) {
  const std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count),
                                                             &std::free);
  std::string report = "panic: ";
  report += text;
  report += "\n\n";
  for (int k = 0; k < count; ++k) {
    report += '#';
    report += std::to_string(k);
    report += ' ';
    report += symbols ? DescribeFrame(symbols.get()[k]) : "??";
    report += '\n';
  }
  return report;
}

}  // namespace

void Panic(std::string_view text) {
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  const int first = FirstReportFrame(frames, count);
  try {
    WriteAll(STDERR_FILENO, Report(text, frames + first, count - first));
  } catch (const std::bad_alloc&) {
    // With no memory to compose the report in, its pieces go out one by one and the frames in
    // the system's own form, which needs none.
    WriteAll(STDERR_FILENO, "panic: ");
    WriteAll(STDERR_FILENO, text);
    WriteAll(STDERR_FILENO, "\n\n");
    backtrace_symbols_fd(frames + first, count - first, STDERR_FILENO);
  }
  std::_Exit(kExitFailure);
}

}  // namespace cmd
