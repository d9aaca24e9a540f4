// Times the tool side by side with `cat -n` and `wc -l` on the same generated files, in one run,
// interleaved, and checks the speed and memory targets. Beside them it times the file read alone
// by dd, in the tool's pieces, with nothing done to the bytes: on a large file the tool cannot
// take less, so a target set below that figure cannot be met on the machine as it stands. Usage:
// structfields_bench TOOL DIR [RUNS [BASE_TOOL]]
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/generated_inputs.hpp"
#include "cmd/read/line_reader.hpp"
#include "tests/declarations.hpp"

namespace {

using bench::Generate;
using bench::GenerateLines;
using bench::Input;

// Where standard output goes: /dev/null, or a pipe to `cat >/dev/null` on a CPU of its own or
// on the command's own CPU, where the two take turns.
enum class Sink { DevNull, Pipe, PipeOneCpu };

const char* SinkName(Sink sink) {
  switch (sink) {
    case Sink::DevNull:
      return "/dev/null";
    case Sink::Pipe:
      return "pipe";
    case Sink::PipeOneCpu:
      return "pipe, 1 CPU";
  }
  return "";
}

// The first two CPUs this process may use; the same one twice where it has only one.
struct Cpus {
  int command = 0;
  int reader = 0;
};

Cpus ChooseCpus() {
  cpu_set_t allowed;
  Cpus cpus;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return cpus;
  std::vector<int> found;
  for (int cpu = 0; cpu < CPU_SETSIZE && found.size() < 2; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) found.push_back(cpu);
  }
  if (found.empty()) return cpus;
  cpus.command = found.front();
  cpus.reader = found.back();
  return cpus;
}

// A process moved between CPUs mid-run is timed with noise: every process runs on one CPU.
cpu_set_t OneCpu(int cpu) {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  return one;
}

// Spawned rather than forked, so that the child's peak memory is its own and not this process's
// pages: the child takes the CPU this process is moved to for the spawn.
pid_t Spawn(const std::vector<std::string>& argv, int in, int out, int cpu) {
  cpu_set_t before;
  sched_getaffinity(0, sizeof before, &before);
  const cpu_set_t one = OneCpu(cpu);
  sched_setaffinity(0, sizeof one, &one);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& word : argv) args.push_back(const_cast<char*>(word.c_str()));
  args.push_back(nullptr);
  pid_t child = -1;
  if (posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ) != 0) {
    std::perror(args[0]);
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  sched_setaffinity(0, sizeof before, &before);
  return child;
}

// Runs argv with stdinPath as standard input and standard output to sink, until the command
// and its reader have both ended, and gives the seconds that took.
double RunOnce(const std::vector<std::string>& argv, const std::string& stdinPath, Sink sink,
               const Cpus& cpus) {
  const int in = open(stdinPath.c_str(), O_RDONLY | O_CLOEXEC);
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int pipeFds[2] = {-1, -1};
  if (in < 0 || devNull < 0 || (sink != Sink::DevNull && pipe2(pipeFds, O_CLOEXEC) != 0)) {
    std::perror("bench");
    std::exit(1);
  }
  const auto start = std::chrono::steady_clock::now();
  pid_t reader = -1;
  if (sink != Sink::DevNull) {
    const int readerCpu = sink == Sink::Pipe ? cpus.reader : cpus.command;
    reader = Spawn({"cat"}, pipeFds[0], devNull, readerCpu);
  }
  const pid_t command = Spawn(argv, in, sink == Sink::DevNull ? devNull : pipeFds[1], cpus.command);
  if (sink != Sink::DevNull) {
    close(pipeFds[0]);
    close(pipeFds[1]);
  }
  int status = 0;
  waitpid(command, &status, 0);
  int readerStatus = 0;
  if (reader > 0) waitpid(reader, &readerStatus, 0);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  close(in);
  close(devNull);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || readerStatus != 0) {
    std::fprintf(stderr, "%s failed\n", argv[0].c_str());
    std::exit(1);
  }
  return elapsed.count();
}

// The command's peak resident memory, in KiB, from an untimed run under a small launcher: a
// process started from this one counts this one's pages as its own until it is loaded.
long PeakMemoryKiB(const std::vector<std::string>& argv, const std::string& stdinPath, Sink sink,
                   const Cpus& cpus, const std::string& dir) {
  const std::string report = dir + "/peak-memory";
  std::vector<std::string> measured = {STRUCTFIELDS_PEAK_MEMORY, report};
  measured.insert(measured.end(), argv.begin(), argv.end());
  RunOnce(measured, stdinPath, sink, cpus);
  long kib = 0;
  std::ifstream(report) >> kib;
  return kib;
}

// A struct named Target whose body is shaped to meet a worst case of the body's work: counting
// braces, trimming, splitting or keeping the records.
struct BodyShape {
  Input input;
  // The records the listing holds.
  long fields;
  // The file's bytes, all but a few of them the struct's.
  long bytes;
};

BodyShape Body(const std::string& dir, const char* label, const char* name, long fields,
               std::string (*fieldLine)(long), bool opens = true) {
  const long lines = testing_support::StructFileLines(fields, opens);
  const std::string path = GenerateLines(dir, name, lines, [=](long k) {
    return testing_support::StructFileLine(k, fields, fieldLine, opens);
  });
  return {{label, path}, fields, bench::FileBytes(path)};
}

std::vector<BodyShape> BodyShapes(const std::string& dir) {
  using namespace testing_support;
  return {
      Body(dir, "20K-lines-of-4K-braces", "body-braces.txt", 20'000, BracesFieldLine),
      Body(dir, "2M-padded-fields", "body-padded.txt", 2'000'000, PaddedFieldLine),
      Body(dir, "2M-unicode-padded", "body-unicode-padded.txt", 2'000'000, UnicodePaddedFieldLine),
      Body(dir, "2M-lines-no-brace-opens", "body-never-opens.txt", 2'000'000, ShortFieldLine,
           false),
      Body(dir, "2M-31-byte-fields", "body-short.txt", 2'000'000, ShortFieldLine),
      Body(dir, "2M-8-word-tags", "body-long-tags.txt", 2'000'000, LongTagFieldLine),
      Body(dir, "2M-untagged-fields", "body-untagged.txt", 2'000'000, UntaggedFieldLine),
      Body(dir, "2M-brace-pair-fields", "body-brace-pairs.txt", 2'000'000, BracePairFieldLine),
      Body(dir, "300-tags-of-65K-spaces", "body-spaces.txt", 300, SpacesTagFieldLine),
      Body(dir, "2M-one-letter-fields", "body-one-letter.txt", 2'000'000, OneLetterFieldLine),
  };
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One build of the tool on one input: its median time, the medians of its per-round ratios to
// cat -n and wc -l, and its peak memory.
struct Measured {
  double time = 0;
  double toCat = 0;
  double toWc = 0;
  long peakKiB = 0;
};

struct Comparison {
  Measured tool;
  // The build of the commit compared with, where one is given.
  Measured base;
  double cat;
  double wc;
  // The median of the per-round ratios of the file read alone to cat -n.
  double readToCat;
};

// Tool, base, cat -n, wc -l, the read alone, then base, tool, ...: all see the same machine state,
// and the median of the per-round ratios cancels most of the noise. The builds take turns to go
// first: on a struct body of 330 MB, the first run of a round took up to 1.9 times as long as
// the run after it, which found the memory the first had freed.
Comparison Compare(const std::vector<std::string>& tools, const Input& input,
                   const std::string& dir, Sink sink, const Cpus& cpus, int runs) {
  const std::string answers = dir + "/answers-" + input.label;
  std::ofstream(answers) << input.structName << ' ' << input.path << '\n';
  const std::vector<std::string> cat = {"cat", "-n", input.path};
  const std::vector<std::string> wc = {"wc", "-l", input.path};
  // Run into /dev/null whatever the sink: what reaches the sink is the tool's echo, not the file.
  const std::vector<std::string> readAlone = {
      "dd", "if=" + input.path, "bs=" + std::to_string(cmd::LineReader::kCapacity), "status=none"};
  std::vector<std::vector<double>> times(tools.size()), toCat(tools.size()), toWc(tools.size());
  std::vector<double> catTimes, wcTimes, readToCat;
  // One round first, untimed, so that all start from a warm page cache; the tools' peak memory
  // is measured in it.
  std::vector<Measured> measured(tools.size());
  for (std::size_t t = 0; t < tools.size(); ++t) {
    measured[t].peakKiB = PeakMemoryKiB({tools[t]}, answers, sink, cpus, dir);
  }
  RunOnce(cat, "/dev/null", sink, cpus);
  RunOnce(wc, "/dev/null", sink, cpus);
  for (int run = 0; run < runs; ++run) {
    std::vector<double> ours(tools.size());
    for (std::size_t k = 0; k < tools.size(); ++k) {
      const std::size_t t = run % 2 == 0 ? k : tools.size() - 1 - k;
      ours[t] = RunOnce({tools[t]}, answers, sink, cpus);
    }
    const double numbered = RunOnce(cat, "/dev/null", sink, cpus);
    const double counted = RunOnce(wc, "/dev/null", sink, cpus);
    readToCat.push_back(RunOnce(readAlone, "/dev/null", Sink::DevNull, cpus) / numbered);
    catTimes.push_back(numbered);
    wcTimes.push_back(counted);
    for (std::size_t t = 0; t < tools.size(); ++t) {
      times[t].push_back(ours[t]);
      toCat[t].push_back(ours[t] / numbered);
      toWc[t].push_back(ours[t] / counted);
    }
  }
  for (std::size_t t = 0; t < tools.size(); ++t) {
    measured[t].time = Median(times[t]);
    measured[t].toCat = Median(toCat[t]);
    measured[t].toWc = Median(toWc[t]);
  }
  return {measured[0], tools.size() > 1 ? measured[1] : Measured{}, Median(catTimes),
          Median(wcTimes), Median(readToCat)};
}

// The instructions the tool takes under callgrind for the whole run on the input, a line.
double InstructionsALine(const std::string& tool, const Input& input, const std::string& dir,
                         long lines) {
  const std::string answers = dir + "/answers-" + input.label;
  const std::string log = dir + "/callgrind.log";
  const std::string command = "valgrind --tool=callgrind --callgrind-out-file=/dev/null " + tool +
                              " <" + answers + " >/dev/null 2>" + log;
  if (std::system(command.c_str()) != 0) return 0;
  std::ifstream report(log);
  std::string line;
  double collected = 0;
  while (std::getline(report, line)) {
    const std::size_t at = line.find("Collected : ");
    if (at != std::string::npos) collected = std::stod(line.substr(at + 12));
  }
  return collected / static_cast<double>(lines);
}

bool Check(const std::string& what, bool ok) {
  std::printf("  %-66s %s\n", what.c_str(), ok ? "met" : "MISSED");
  return ok;
}

std::string Figure(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The table's line for one row: each build's time, ratios and peak memory.
void PrintRow(const std::string& label, Sink sink, const Comparison& c, bool withBase) {
  const std::string base = withBase ? Figure("%8.4f s", c.base.time) : "       -  ";
  const std::string baseToCat = withBase ? Figure("%7.3f", c.base.toCat) : "      -";
  const std::string basePeak = withBase ? Figure("%5.0f KiB", double(c.base.peakKiB)) : "      -  ";
  std::printf(
      "| %-27s | %-11s | %10.4f s | %s | %7.4f s | %7.4f s | %7.3f | %s | %7.2f | %10.3f "
      "| %5ld KiB | %s |\n",
      label.c_str(), SinkName(sink), c.tool.time, base.c_str(), c.cat, c.wc, c.tool.toCat,
      baseToCat.c_str(), c.tool.toWc, c.readToCat, c.tool.peakKiB, basePeak.c_str());
  std::fflush(stdout);
}

void PrintHeader(int runs, const Cpus& cpus, const std::string& base) {
  std::printf("%d rounds of structfields%s, cat -n, wc -l and the read alone; medians; ", runs,
              base.empty() ? "" : (", " + base).c_str());
  std::printf("commands on CPU %d, readers of a pipe on CPU %d\n\n", cpus.command, cpus.reader);
  std::printf("| %-27s | %-11s | %12s | %10s | %9s | %9s | %7s | %7s | %7s | %10s | %9s | %9s |\n",
              "input", "output", "structfields", "base", "cat -n", "wc -l", "/ cat", "base /",
              "/ wc", "read / cat", "peak RSS", "base RSS");
  std::printf(
      "|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|\n", std::string(29, '-').c_str(),
      std::string(13, '-').c_str(), std::string(14, '-').c_str(), std::string(12, '-').c_str(),
      std::string(11, '-').c_str(), std::string(11, '-').c_str(), std::string(9, '-').c_str(),
      std::string(9, '-').c_str(), std::string(9, '-').c_str(), std::string(12, '-').c_str(),
      std::string(11, '-').c_str(), std::string(11, '-').c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TOOL DIR [RUNS [BASE_TOOL]]\n", argv[0]);
    return 2;
  }
  const std::string tool = argv[1];
  const std::string dir = argv[2];
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 11;
  const std::string baseTool = argc > 4 ? argv[4] : "";
  const bool withBase = !baseTool.empty();
  std::vector<std::string> tools = {tool};
  if (withBase) tools.push_back(baseTool);
  const Cpus cpus = ChooseCpus();
  using namespace testing_support;

  const Input twoMillion{"2M-lines-no-match", Generate(dir, "2m.txt", 2'000'000, false)};
  const Input atTheEnd{"2M-lines-struct-at-end", Generate(dir, "2m-end.txt", 2'000'000, true)};
  const Input tenTimes{"20M-lines-no-match", Generate(dir, "20m.txt", 20'000'000, false)};
  const Input small{"1MB", Generate(dir, "1mb.txt", 40'000, false)};
  const Input codeLike{"2M-code-like-no-match",
                       GenerateLines(dir, "2m-code.txt", 2'000'000, CodeLikeLine)};

  // Inputs shaped to meet the worst case of the declaration search, all before the declaration:
  // a long name that nearly matches, a name on every line, lines that each hold two of the
  // three texts, a short stretch of those in every buffer-full before code, a name that is a letter
  // or a tail of "type" or "struct", and runs of the name's first letter in short lines and long
  // ones.
  const std::string aLines =
      GenerateLines(dir, "a-lines.txt", 500, [](long) { return RunThenLine(65534, 'a', 'b'); });
  const std::string typeOrStruct =
      GenerateLines(dir, "2m-type-or-struct.txt", 2'000'000, TypeOrStructLine);
  const std::vector<Input> shapes = {
      {"32KB-name-a...ab", aLines, std::string(32767, 'a') + "b"},
      {"32KB-name-a...aa", aLines, std::string(32768, 'a')},
      {"200K-runs-with-type-struct",
       GenerateLines(dir, "200k-runs-with-type-struct.txt", 200'000, TypeStructAndARunLine),
       std::string(255, 'a') + "b"},
      {"2M-filter-pair-name-absent", GenerateLines(dir, "2m-pair.txt", 2'000'000, CommonPairLine),
       "Zabcdefghijklmnq"},
      {"t-lines-name-a",
       GenerateLines(dir, "t-lines.txt", 500, [](long) { return RunThenLine(65534, 't', 'a'); }),
       "a"},
      {"2M-lines-hold-a", GenerateLines(dir, "2m-a.txt", 2'000'000, NameALine), "a"},
      {"2M-lines-hold-type", GenerateLines(dir, "2m-type.txt", 2'000'000, NameTypeLine), "type"},
      {"2M-lines-two-of-three",
       GenerateLines(dir, "2m-two-of-three.txt", 2'000'000, TwoOfThreeLine)},
      {"2M-dense-stretch-then-code",
       GenerateLines(dir, "2m-dense-then-code.txt", 2'000'000, DenseThenSparseLine)},
      {"2M-type-or-struct-name-t", typeOrStruct, "t"},
      {"2M-type-or-struct-name-e", typeOrStruct, "e"},
      {"2M-type-or-struct-name-ruct", typeOrStruct, "ruct"},
      {"2M-short-runs-of-T", GenerateLines(dir, "2m-short-runs.txt", 2'000'000,
                                           [](long k) { return RunOfTheFirstLetterLine(k, 16); })},
      {"10K-long-runs-of-T",
       GenerateLines(dir, "10k-long-runs.txt", 10'000,
                     [](long k) { return RunOfTheFirstLetterLine(k, 4000); })},
  };
  // After the declaration: the lines of a struct that never closes, comments that give no
  // record.
  const Input comments{"2M-comments-no-brace",
                       GenerateLines(dir, "2m-comments.txt", 2'000'000, DeclaringCommentLine)};

  PrintHeader(runs, cpus, baseTool);
  struct Row {
    const Input& input;
    Sink sink;
  };
  const std::vector<Row> rows = {
      {twoMillion, Sink::DevNull}, {twoMillion, Sink::Pipe},  {twoMillion, Sink::PipeOneCpu},
      {atTheEnd, Sink::DevNull},   {atTheEnd, Sink::Pipe},    {tenTimes, Sink::DevNull},
      {small, Sink::DevNull},      {codeLike, Sink::DevNull}, {codeLike, Sink::Pipe}};
  std::vector<Comparison> results;
  long peakRss = 0;
  for (const Row& row : rows) {
    results.push_back(Compare(tools, row.input, dir, row.sink, cpus, runs));
    peakRss = std::max(peakRss, results.back().tool.peakKiB);
    PrintRow(row.input.label, row.sink, results.back(), withBase);
  }
  const auto compareToDevNull = [&](const Input& input) {
    const Comparison c = Compare(tools, input, dir, Sink::DevNull, cpus, runs);
    PrintRow(input.label, Sink::DevNull, c, withBase);
    return c;
  };
  std::vector<Comparison> shaped;
  for (const Input& input : shapes) {
    shaped.push_back(compareToDevNull(input));
    peakRss = std::max(peakRss, shaped.back().tool.peakKiB);
  }
  const Comparison body = compareToDevNull(comments);
  peakRss = std::max(peakRss, body.tool.peakKiB);

  // The instructions a line on the typical files, from one untimed run of each build.
  std::printf("\ninstructions a line under callgrind, the whole run:\n");
  struct Counted {
    const Input& input;
    double tool;
  };
  std::vector<Counted> counted;
  for (const Input* input : {&twoMillion, &codeLike}) {
    counted.push_back({*input, InstructionsALine(tool, *input, dir, 2'000'000)});
    std::printf("  %-26s %6.2f", input->label.c_str(), counted.back().tool);
    if (withBase) std::printf("   base %6.2f", InstructionsALine(baseTool, *input, dir, 2'000'000));
    std::printf("\n");
  }
  const std::vector<BodyShape> bodies = BodyShapes(dir);
  std::vector<Comparison> bodied;
  bodied.reserve(bodies.size());
  for (const BodyShape& shape : bodies) bodied.push_back(compareToDevNull(shape.input));

  std::printf("\n| %-22s | %9s | %9s | %11s |\n", "struct body", "peak RSS", "file", "B a field");
  std::printf("|%s|%s|%s|%s|\n", std::string(24, '-').c_str(), std::string(11, '-').c_str(),
              std::string(11, '-').c_str(), std::string(13, '-').c_str());
  for (std::size_t k = 0; k < bodies.size(); ++k) {
    std::printf("| %-22s | %5ld KiB | %5ld KiB | %11.1f |\n", bodies[k].input.label.c_str(),
                bodied[k].tool.peakKiB, bodies[k].bytes / 1024,
                1024.0 * double(bodied[k].tool.peakKiB) / double(bodies[k].fields));
  }

  const Comparison& devNull = results[0];
  const Comparison& oneCpu = results[2];
  const Comparison& longer = results[5];
  const Comparison& smallest = results[6];
  const double scaling = longer.tool.time / devNull.tool.time;
  const long memoryGrowth = longer.tool.peakKiB - smallest.tool.peakKiB;
  std::printf("\ntargets:\n");
  bool ok = true;
  const auto check = [&ok](const std::string& what, const char* format, double value, double most) {
    ok = Check(what + Figure(format, value), value <= most) && ok;
  };
  for (const std::size_t typical : {std::size_t{0}, std::size_t{7}}) {
    const Comparison& toNull = results[typical];
    const Comparison& toPipe = results[typical + 1];
    const std::string& label = rows[typical].input.label;
    check(label + " to /dev/null <= 1.0 x wc -l", " (%.2f)", toNull.tool.toWc, 1.0);
    check(label + " to /dev/null <= 0.12 x cat -n", " (%.3f)", toNull.tool.toCat, 0.12);
    std::printf("    the file read alone: %.3f x cat -n\n", toNull.readToCat);
    check(label + " through a pipe <= 0.15 x cat -n", " (%.3f)", toPipe.tool.toCat, 0.15);
  }
  for (const Counted& c : counted) {
    check(c.input.label + " <= 12 instructions a line", " (%.2f)", c.tool, 12);
  }
  check("2M lines through a pipe on one CPU <= 0.25 x cat -n", " (%.3f)", oneCpu.tool.toCat, 0.25);
  check("ten times the lines <= 11 x the time", " (%.2f x)", scaling, 11.0);
  check("peak memory <= 2 MB on every input but the struct of fields", " (%.0f KiB)",
        double(peakRss), 2048);
  check("peak memory on 20M lines within 256 KiB of 1 MB", " (%+.0f KiB)", double(memoryGrowth),
        256);
  for (std::size_t k = 0; k < shapes.size(); ++k) {
    check(shapes[k].label + " <= 0.4 x cat -n", " (%.3f)", shaped[k].tool.toCat, 0.4);
  }
  check(comments.label + " <= 1.0 x cat -n", " (%.3f)", body.tool.toCat, 1.0);
  for (std::size_t k = 0; k < bodies.size(); ++k) {
    const BodyShape& shape = bodies[k];
    const Measured& measured = bodied[k].tool;
    check(shape.input.label + " <= 1.0 x cat -n", " (%.3f)", measured.toCat, 1.0);
    const double limitKiB = 2.0 * double(shape.bytes) / 1024 + 2048;
    ok = Check(shape.input.label + " memory <= 2 x the struct + 2 MB" +
                   Figure(" (%.2f x)", 1024.0 * double(measured.peakKiB) / double(shape.bytes)),
               double(measured.peakKiB) <= limitKiB) &&
         ok;
  }
  return ok ? 0 : 1;
}
