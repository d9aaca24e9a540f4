// structfields: asks for a struct's name and a file, and lists the fields of that struct.
#include <unistd.h>

#include <csignal>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/describe_error.hpp"
#include "cmd/input.hpp"
#include "cmd/input_file.hpp"
#include "cmd/kind_of_source.hpp"
#include "cmd/line_reader.hpp"
#include "cmd/open_read_only.hpp"
#include "cmd/output.hpp"
#include "cmd/panic.hpp"
#include "cmd/read_retrying.hpp"
#include "cmd/scan_struct.hpp"
#include "cmd/write_listing.hpp"

namespace {

constexpr std::string_view kPrompt = "struct name, path to file (including struct): ";

}  // namespace

int main() {
  // A closed pipe on standard output ends the run, even when the parent ignored the signal.
  std::signal(SIGPIPE, SIG_DFL);
  // Past a file-size limit a write fails, and is ignored, like any other failed write.
  std::signal(SIGXFSZ, SIG_IGN);
  cmd::Output out(STDOUT_FILENO);
  try {
    out.Append(kPrompt);
    out.Flush();
    const input::Answers answers = input::Input();

    const int fd = cmd::OpenReadOnly(answers.path);
    if (fd < 0) cmd::Panic("open " + answers.path + ": " + cmd::DescribeError(-fd));
    cmd::InputFile file(fd);

    // Output is held only while the tool computes: whatever it has written goes out before each
    // read of the file, which may wait.
    cmd::LineReader scanner(
        [&out, fd](char* buffer, std::size_t size) {
          out.Flush();
          return cmd::ReadRetrying(fd, buffer, size);
        },
        cmd::KindOfSource(fd));
    const std::vector<types::Field> structFields =
        cmd::ScanStruct(scanner, out, answers.structName);

    cmd::WriteListing(out, structFields);
    out.Flush();
    file.Close();
    if (scanner.Failure()) cmd::Panic("read " + answers.path + ": " + *scanner.Failure());
    return 0;
  } catch (const std::bad_alloc&) {
    // Unwinding has released the file and the records collected, which makes room for the
    // report; the numbers already echoed go out first, as before any other report.
    out.Flush();
    cmd::Panic("out of memory");
  }
}
