// Times the tool side by side with `cat -n` on the same generated files, in one run, interleaved,
// and checks the speed and memory targets. Usage: structfields_bench TOOL DIR [RUNS]
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kStructName = "Target";

struct Input {
  std::string label;
  std::string path;
};

// Lines like those of a file of struct declarations, none of which declares kStructName.
void WriteDeclarations(std::ofstream& file, long lines) {
  std::string block;
  for (long line = 0; line < lines;) {
    block.clear();
    block.append("type Record").append(std::to_string(line)).append(" struct {\n");
    for (int field = 0; field < 8; ++field) {
      const std::string n = std::to_string(field);
      block.append("\tField").append(n).append(" int64 `json:\"field_").append(n).append("\"`\n");
    }
    block += "}\n\n";
    long taken = 0;
    std::size_t end = 0;
    while (taken < 11 && line + taken < lines) end = block.find('\n', end) + 1, ++taken;
    file.write(block.data(), static_cast<std::streamsize>(end));
    line += taken;
  }
}

std::string Generate(const std::string& dir, const std::string& name, long lines, bool withTarget) {
  std::string path = dir + "/" + name;
  if (access(path.c_str(), R_OK) == 0) return path;
  const std::string partial = path + ".partial";
  std::ofstream file(partial, std::ios::binary);
  const char* target = "type Target struct {\n\tID int64 `json:\"id\"`\n}\n";
  WriteDeclarations(file, withTarget ? lines - 3 : lines);
  if (withTarget) file << target;
  file.close();
  if (!file || rename(partial.c_str(), path.c_str()) != 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
  return path;
}

enum class Sink { DevNull, Pipe };

struct Sample {
  double seconds;
  long maxRssKiB;
};

// Runs argv with stdinPath as standard input and standard output to sink.
Sample RunOnce(const std::vector<std::string>& argv, const std::string& stdinPath, Sink sink) {
  int pipeFds[2] = {-1, -1};
  if (sink == Sink::Pipe && pipe(pipeFds) != 0) std::exit(1);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    // Both commands on one CPU: a process moved between CPUs mid-run is timed with noise.
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
      for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed)) continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
        break;
      }
    }
    const int in = open(stdinPath.c_str(), O_RDONLY);
    const int out = sink == Sink::Pipe ? pipeFds[1] : open("/dev/null", O_WRONLY);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    if (sink == Sink::Pipe) close(pipeFds[0]);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& word : argv) args.push_back(const_cast<char*>(word.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  if (sink == Sink::Pipe) {
    close(pipeFds[1]);
    static char buffer[1 << 16];
    while (read(pipeFds[0], buffer, sizeof buffer) > 0) {
    }
    close(pipeFds[0]);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", argv[0].c_str());
    std::exit(1);
  }
  return {elapsed.count(), usage.ru_maxrss};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Comparison {
  double tool;
  double peer;
  double ratio;
  long toolMaxRssKiB;
};

// Tool, peer, tool, peer ...: both see the same machine state, and the median ratio of the
// pairs cancels most of the noise.
Comparison Compare(const std::string& tool, const Input& input, const std::string& dir, Sink sink,
                   int runs) {
  const std::string answers = dir + "/answers-" + input.label;
  std::ofstream(answers) << kStructName << ' ' << input.path << '\n';
  std::vector<double> toolTimes, peerTimes, ratios;
  long maxRss = 0;
  // One pair first, untimed, so that both start from a warm page cache.
  RunOnce({tool}, answers, sink);
  RunOnce({"cat", "-n", input.path}, "/dev/null", sink);
  for (int run = 0; run < runs; ++run) {
    const Sample ours = RunOnce({tool}, answers, sink);
    const Sample theirs = RunOnce({"cat", "-n", input.path}, "/dev/null", sink);
    toolTimes.push_back(ours.seconds);
    peerTimes.push_back(theirs.seconds);
    ratios.push_back(ours.seconds / theirs.seconds);
    maxRss = std::max(maxRss, ours.maxRssKiB);
  }
  return {Median(toolTimes), Median(peerTimes), Median(ratios), maxRss};
}

bool Check(const char* what, bool ok) {
  std::printf("  %-62s %s\n", what, ok ? "met" : "MISSED");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TOOL DIR [RUNS]\n", argv[0]);
    return 2;
  }
  const std::string tool = argv[1];
  const std::string dir = argv[2];
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 11;

  const Input twoMillion{"2M-lines-no-match", Generate(dir, "2m.txt", 2'000'000, false)};
  const Input atTheEnd{"2M-lines-struct-at-end", Generate(dir, "2m-end.txt", 2'000'000, true)};
  const Input tenTimes{"20M-lines-no-match", Generate(dir, "20m.txt", 20'000'000, false)};
  const Input small{"1MB", Generate(dir, "1mb.txt", 40'000, false)};

  std::printf("%d runs each, interleaved with cat -n; medians\n\n", runs);
  std::printf("%-24s %-10s %14s %10s %8s %10s\n", "input", "output", "structfields", "cat -n",
              "ratio", "peak RSS");
  struct Row {
    const Input& input;
    Sink sink;
  };
  std::vector<Comparison> results;
  for (const Row& row :
       {Row{twoMillion, Sink::DevNull}, Row{twoMillion, Sink::Pipe}, Row{atTheEnd, Sink::DevNull},
        Row{atTheEnd, Sink::Pipe}, Row{tenTimes, Sink::DevNull}, Row{small, Sink::DevNull}}) {
    const Comparison c = Compare(tool, row.input, dir, row.sink, runs);
    results.push_back(c);
    std::printf("%-24s %-10s %12.4f s %8.4f s %8.2f %7ld KiB\n", row.input.label.c_str(),
                row.sink == Sink::Pipe ? "pipe" : "/dev/null", c.tool, c.peer, c.ratio,
                c.toolMaxRssKiB);
    std::fflush(stdout);
  }

  const Comparison& base = results[0];
  const Comparison& longer = results[4];
  const Comparison& smallest = results[5];
  const double scaling = longer.tool / base.tool;
  const long memoryGrowth = longer.toolMaxRssKiB - smallest.toolMaxRssKiB;
  std::printf("\ntargets:\n");
  bool ok = Check("time on 2M lines to /dev/null <= 0.5 x cat -n", base.ratio <= 0.5);
  char line[128];
  std::snprintf(line, sizeof line, "ten times the lines <= 11 x the time (%.2f x)", scaling);
  ok = Check(line, scaling <= 11.0) && ok;
  std::snprintf(line, sizeof line, "peak memory 20M lines within 256 KiB of 1 MB (%+ld KiB)",
                memoryGrowth);
  ok = Check(line, memoryGrowth <= 256) && ok;
  return ok ? 0 : 1;
}
