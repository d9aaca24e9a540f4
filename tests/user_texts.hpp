// What the user reads, written out here once as literal text: the tests compare the tool's
// output with these, never with the constants the code prints, so a changed text fails them.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// The prompt, which the answers follow on the same line.
inline constexpr std::string_view kPrompt = "struct name, path to file (including struct): ";

// The reason a line over the limit is reported with.
inline constexpr std::string_view kLineTooLong = "token too long";

// How every failure report starts.
inline constexpr std::string_view kReportStart = "panic: ";

// The first line of a failure report: what was being done, to what, and why it failed.
inline std::string ReportLine(std::string_view action, std::string_view name,
                              std::string_view reason) {
  std::string line(kReportStart);
  line.append(action).append(" ").append(name).append(": ").append(reason);
  return line;
}

// The first line of the report of running out of memory.
inline std::string OutOfMemoryLine() { return std::string(kReportStart) + "out of memory"; }

}  // namespace testing_support
