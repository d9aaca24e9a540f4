// structfields: asks for a struct's name and a file, and lists the fields of that struct.
#include <unistd.h>

#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "cmd/input.hpp"
#include "cmd/io/failure.hpp"
#include "cmd/io/fd.hpp"
#include "cmd/prompt.hpp"
#include "cmd/read/kind_of_source.hpp"
#include "cmd/read/line_reader.hpp"
#include "cmd/report/out_of_memory.hpp"
#include "cmd/report/panic.hpp"
#include "cmd/report/prepare_signals.hpp"
#include "cmd/scan_struct.hpp"
#include "cmd/write/output.hpp"
#include "cmd/write/write_listing.hpp"

namespace {

std::optional<cmd::Failure> RunToTheEnd(cmd::Output& out);
void Run(cmd::Output& out);
void ListStruct(cmd::Output& out, const input::Answers& answers);

}  // namespace

// The run's order, from the top: the signals set, the run itself, and the report of the failure
// that ended it early, if one did.
int main() {
  cmd::PrepareSignals();
  cmd::Output out(STDOUT_FILENO, "/dev/stdout");
  if (const std::optional<cmd::Failure> failure = RunToTheEnd(out)) {
    cmd::Panic(out, failure->Text());
  }
  return 0;
}

namespace {

// Runs to the end, or to the failure that ends the run early. It comes out here, once unwinding
// has released the file and the records, and is reported from main.
std::optional<cmd::Failure> RunToTheEnd(cmd::Output& out) {
  if (!cmd::SetAsideMemoryForFailures()) return cmd::Failure::OutOfMemory();
  try {
    Run(out);
    return std::nullopt;
  } catch (cmd::Failure& failure) {
    return std::move(failure);
  } catch (const std::bad_alloc&) {
    return cmd::Failure::OutOfMemory();
  }
}

// The run, from the prompt to the listing. Every failure leaves it as a cmd::Failure, or as
// std::bad_alloc when memory runs out.
void Run(cmd::Output& out) {
  out.Append(cmd::kPrompt);
  out.Flush();
  const cmd::Result<input::Answers> answers = input::Input();
  if (!answers.Ok()) throw cmd::Failure("read", "/dev/stdin", answers.Error());
  ListStruct(out, answers.Value());
}

// The file is opened, scanned and listed here, and released on the way out however the scan
// ended. A read failure that ended the scan is thrown once the listing is out.
void ListStruct(cmd::Output& out, const input::Answers& answers) {
  cmd::Result<cmd::Fd> file = cmd::OpenReadOnly(answers.path);
  if (!file.Ok()) throw cmd::Failure("open", answers.path, file.Error());
  const int fd = file.Value().Number();

  // Output is held only while the tool computes: the scan writes it out before each read of the
  // file, which may wait.
  cmd::LineReader scanner(
      [fd](char* buffer, std::size_t size) { return cmd::Read(fd, buffer, size); },
      cmd::KindOfSource(fd));
  const cmd::Records structFields = cmd::ScanStruct(scanner, out, answers.structName);

  cmd::WriteListing(out, structFields);
  out.Flush();
  if (const std::optional<cmd::Reason>& failure = scanner.ReadFailure()) {
    throw cmd::Failure("read", answers.path, *failure);
  }
}

}  // namespace
