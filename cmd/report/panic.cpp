#include "cmd/report/panic.hpp"

#include <cxxabi.h>
#include <dlfcn.h>
#include <ucontext.h>
#include <unistd.h>
#include <unwind.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "cmd/io/fd.hpp"
#include "cmd/write/copy_in_pieces.hpp"

namespace cmd {

namespace {

constexpr int kExitFailure = 2;
constexpr int kMaxFrames = 64;
// The demangler keeps about 72 bytes of stack a byte of the name; longer names stay mangled.
constexpr std::size_t kLongestDemangled = 512;

// The report goes out through a small buffer of its own, in as many writes as it takes, so
// composing it needs no memory. Writes that fail are ignored: there is nowhere left to tell.
class Report {
 public:
  Report() = default;
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;
  ~Report() { Flush(); }

  Report& operator<<(std::string_view text) {
    CopyInPieces(buffer_, used_, text, [this] { Flush(); });
    return *this;
  }
  Report& operator<<(char byte) { return *this << std::string_view(&byte, 1); }
  Report& operator<<(std::uintptr_t number) { return Digits(number, 10); }

  // "0x" and the hexadecimal digits of an address.
  void Address(const void* address) {
    *this << "0x";
    Digits(reinterpret_cast<std::uintptr_t>(address), 16);
  }

 private:
  void Flush() {
    static_cast<void>(WriteAll(STDERR_FILENO, std::string_view(buffer_, used_)));
    used_ = 0;
  }

  // The digits of number in base 10 or 16.
  Report& Digits(std::uintptr_t number, std::uintptr_t base) {
    char digits[20];  // the most a 64-bit number takes, in base 10
    std::size_t first = sizeof digits;
    do {
      digits[--first] = "0123456789abcdef"[number % base];
      number /= base;
    } while (number != 0);
    return *this << std::string_view(digits + first, sizeof digits - first);
  }

  char buffer_[512];
  std::size_t used_ = 0;
};

struct Trace {
  void* frames[kMaxFrames];
  int count = 0;
};

_Unwind_Reason_Code CollectFrame(_Unwind_Context* context, void* data) {
  Trace& trace = *static_cast<Trace*>(data);
  const _Unwind_Ptr address = _Unwind_GetIP(context);
  if (trace.count == kMaxFrames || address == 0) return _URC_END_OF_STACK;
  // The unwinder gives addresses as integers.
  trace.frames[trace.count++] =
      reinterpret_cast<void*>(address);  // NOLINT(performance-no-int-to-ptr)
  return _URC_NO_REASON;
}

// The frames that collect the trace come before the report's own frame; the trace starts there
// when it can be found.
int FirstReportFrame(const Trace& trace) {
  for (int k = 0; k < trace.count; ++k) {
    Dl_info info;
    if (dladdr(trace.frames[k], &info) != 0 && info.dli_saddr == reinterpret_cast<void*>(&Panic)) {
      return k;
    }
  }
  return 0;
}

// "name [0xaddress]", the name demangled where memory allows; "?? [0xaddress] in object" for an
// address without a name.
void WriteFrame(Report& report, const void* address) {
  Dl_info info;
  const bool found = dladdr(address, &info) != 0;
  if (!found || info.dli_sname == nullptr) {
    report << "?? [";
    report.Address(address);
    report << "] in " << (found && info.dli_fname != nullptr ? info.dli_fname : "??");
    return;
  }
  int status = -1;
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      std::strlen(info.dli_sname) <= kLongestDemangled
          ? abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status)
          : nullptr,
      &std::free);
  report << (status == 0 && demangled ? demangled.get() : info.dli_sname) << " [";
  report.Address(address);
  report << "]";
}

struct PendingReport {
  std::string_view text;
  Trace trace;
};

PendingReport pending;

// "panic: ", the text, a blank line, then one line a frame, innermost first.
void WritePendingReport() {
  Report report;
  report << "panic: " << pending.text << "\n\n";
  for (int k = FirstReportFrame(pending.trace), shown = 0; k < pending.trace.count; ++k, ++shown) {
    report << '#' << static_cast<std::uintptr_t>(shown) << ' ';
    WriteFrame(report, pending.trace.frames[k]);
    report << '\n';
  }
}

#ifndef STRUCTFIELDS_SANITIZED
// Demangling takes several KiB of stack, more than a small stack (cat runs with 16 KiB) has left
// at a failure, so the report is written on a stack of its own. It is static, so that it is
// there when memory has run out, and it costs no memory until a report touches it. False where
// the switch could not be made.
bool WritePendingReportOnAStackOfItsOwn() {
  alignas(16) static char stack[std::size_t{64} * 1024];
  static ucontext_t panic;
  static ucontext_t report;
  if (getcontext(&report) != 0) return false;
  report.uc_stack.ss_sp = stack;
  report.uc_stack.ss_size = sizeof stack;
  report.uc_link = &panic;
  makecontext(&report, WritePendingReport, 0);
  return swapcontext(&panic, &report) == 0;
}
#endif

}  // namespace

void Panic(Output& out, std::string_view text) {
  static_cast<void>(out.WriteHeld());
  pending.text = text;
  _Unwind_Backtrace(CollectFrame, &pending.trace);
#ifdef STRUCTFIELDS_SANITIZED
  // The sanitizers take far more stack than a small one anyway, and warn at any switch of stacks.
  WritePendingReport();
#else
  if (!WritePendingReportOnAStackOfItsOwn()) WritePendingReport();
#endif
  std::_Exit(kExitFailure);
}

}  // namespace cmd
