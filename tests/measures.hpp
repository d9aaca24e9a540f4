// The measures that the speed guard and the benchmark both take of a run, each with the tool
// that takes it: callgrind's count of instructions, strace's reads of a descriptor, and GNU
// time's peak resident memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// command run under the measuring one, given as its first words.
inline std::vector<std::string> Under(std::vector<std::string> measuring,
                                      const std::vector<std::string>& command) {
  measuring.insert(measuring.end(), command.begin(), command.end());
  return measuring;
}

// command run under callgrind, which reports its count on standard error.
inline std::vector<std::string> UnderCallgrind(const std::vector<std::string>& command) {
  return Under({"valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"}, command);
}

// The instructions that callgrind's report, on standard error, counted; 0 where it has none.
inline double CallgrindCount(const std::string& report) {
  const std::string label = "Collected : ";
  const std::size_t at = report.find(label);
  return at == std::string::npos ? 0 : std::strtod(report.c_str() + at + label.size(), nullptr);
}

// command run under strace, its reads and the files it opens written to trace.
inline std::vector<std::string> UnderStrace(const std::string& trace,
                                            const std::vector<std::string>& command) {
  return Under({"strace", "-e", "trace=openat,read", "-o", trace}, command);
}

// The sizes that the reads of descriptor fd ask for, in the order of strace's trace, a call a
// line: the number before the call's closing parenthesis.
inline std::vector<long> ReadSizes(const std::string& trace, const std::string& fd) {
  const std::string call = "read(" + fd + ",";
  std::vector<long> sizes;
  for (std::size_t at = 0; at < trace.size();) {
    const std::size_t end = std::min(trace.find('\n', at), trace.size());
    const std::string_view line(trace.data() + at, end - at);
    const std::size_t closing = line.rfind(") = ");
    if (line.starts_with(call) && closing != std::string_view::npos) {
      sizes.push_back(std::atol(line.data() + line.rfind(", ", closing) + 2));
    }
    at = end + 1;
  }
  return sizes;
}

// command run under GNU time, which writes its peak resident memory, in KiB, to report. Its
// own pages, which the command's process has until it is loaded, are fewer than any run's.
inline std::vector<std::string> UnderTime(const std::string& report,
                                          const std::vector<std::string>& command) {
  return Under({"/usr/bin/time", "-q", "-f", "%M", "-o", report}, command);
}

// The peak memory, in KiB, that GNU time wrote to report; 0 where it wrote none.
inline long PeakMemoryKiB(const std::string& report) {
  long kib = 0;
  std::ifstream(report) >> kib;
  return kib;
}

}  // namespace testing_support
