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
#include <sstream>
#include <string>
#include <vector>

#include "bench/generated_inputs.hpp"
#include "cmd/read/line_reader.hpp"
#include "tests/declarations.hpp"
#include "tests/measures.hpp"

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

// The command's peak resident memory, in KiB, from an untimed run under GNU time: a process
// started from this one would count this one's pages as its own until it is loaded.
long PeakMemoryKiB(const std::vector<std::string>& argv, const std::string& stdinPath, Sink sink,
                   const Cpus& cpus, const std::string& dir) {
  const std::string report = dir + "/peak-memory";
  RunOnce(testing_support::UnderTime(report, argv), stdinPath, sink, cpus);
  const long kib = testing_support::PeakMemoryKiB(report);
  if (kib <= 0) {
    std::fprintf(stderr, "no peak memory in %s\n", report.c_str());
    std::exit(1);
  }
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
      Body(dir, "2M-accented-words", "body-accented.txt", 2'000'000, AccentedFieldLine),
      Body(dir, "2M-deep-indents", "body-deep-indents.txt", 2'000'000, DeepIndentFieldLine),
      Body(dir, "2M-deep-indents-longer-fields", "body-deep-indents-longer.txt", 2'000'000,
           DeepIndentLongerFieldLine),
      Body(dir, "2M-nbsp-between-words", "body-nbsp-words.txt", 2'000'000,
           NoBreakSpaceSeparatedFieldLine),
      Body(dir, "2M-lines-no-brace-opens", "body-never-opens.txt", 2'000'000, ShortFieldLine,
           false),
      Body(dir, "2M-31-byte-fields", "body-short.txt", 2'000'000, ShortFieldLine),
      Body(dir, "2M-8-word-tags", "body-long-tags.txt", 2'000'000, LongTagFieldLine),
      Body(dir, "2M-untagged-fields", "body-untagged.txt", 2'000'000, UntaggedFieldLine),
      Body(dir, "2M-brace-pair-fields", "body-brace-pairs.txt", 2'000'000, BracePairFieldLine),
      Body(dir, "300-tags-of-65K-spaces", "body-spaces.txt", 300, SpacesTagFieldLine),
      Body(dir, "2M-one-letter-fields", "body-one-letter.txt", 2'000'000, OneLetterFieldLine),
      Body(dir, "600-nbsp-then-32K-tabs", "body-nbsp-tabs.txt", 600, NoBreakSpaceThenTabsFieldLine),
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
  std::string command;
  for (const std::string& word : testing_support::UnderCallgrind({tool})) command += word + " ";
  command += "<" + answers + " >/dev/null 2>" + log;
  if (std::system(command.c_str()) != 0) return 0;
  const std::ifstream report(log);
  std::ostringstream text;
  text << report.rdbuf();
  return testing_support::CallgrindCount(text.str()) / static_cast<double>(lines);
}

std::string Figure(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// One target of a row: what it reads of the row's measures, and the most that may be.
struct Target {
  std::string what;
  std::function<double(const Comparison&)> reading;
  double most;
  const char* format = "%.3f";
};

// The run on one input to one sink, and the targets it must meet.
struct Row {
  Input input;
  Sink sink = Sink::DevNull;
  std::vector<Target> targets;
  // For a struct body: the records its listing holds and the file's bytes, for its memory.
  long fields = 0;
  long bytes = 0;
};

Target AtMostTimesCat(double most) {
  return {Figure("<= %.2f x cat -n", most), [](const Comparison& c) { return c.tool.toCat; }, most};
}

// The tool reads the same bytes as wc -l and writes the numbers as well: the margin is above
// the noise of rounds of a few milliseconds.
Target AtMostTimesWc(double most) {
  return {Figure("<= %.2f x wc -l", most), [](const Comparison& c) { return c.tool.toWc; }, most};
}

// A struct body's peak memory: at most twice the struct's bytes, and 2 MB.
Target AtMostTwiceTheStruct(long bytes) {
  return {"memory <= 2 x the struct + 2 MB",
          [bytes](const Comparison& c) { return 1024.0 * double(c.tool.peakKiB) / double(bytes); },
          2.0 + 2048.0 * 1024.0 / double(bytes), "%.2f x"};
}

// A column of a table: its heading, its width, and its text for a row; some only with a base.
struct Column {
  const char* heading;
  int width;
  std::function<std::string(const Row&, const Comparison&)> text;
  bool base = false;
};

std::string Seconds(double seconds) { return Figure("%.4f s", seconds); }
std::string KiB(long kib) { return std::to_string(kib) + " KiB"; }

const std::vector<Column>& Columns() {
  static const std::vector<Column> columns = {
      {"input", -28, [](const Row& r, const Comparison&) { return r.input.label; }},
      {"output", -11,
       [](const Row& r, const Comparison&) { return std::string(SinkName(r.sink)); }},
      {"structfields", 12, [](const Row&, const Comparison& c) { return Seconds(c.tool.time); }},
      {"base", 10, [](const Row&, const Comparison& c) { return Seconds(c.base.time); }, true},
      {"cat -n", 9, [](const Row&, const Comparison& c) { return Seconds(c.cat); }},
      {"wc -l", 9, [](const Row&, const Comparison& c) { return Seconds(c.wc); }},
      {"/ cat", 7, [](const Row&, const Comparison& c) { return Figure("%.3f", c.tool.toCat); }},
      {"base /", 7, [](const Row&, const Comparison& c) { return Figure("%.3f", c.base.toCat); },
       true},
      {"/ wc", 7, [](const Row&, const Comparison& c) { return Figure("%.3f", c.tool.toWc); }},
      {"read / cat", 10,
       [](const Row&, const Comparison& c) { return Figure("%.3f", c.readToCat); }},
      {"peak RSS", 11, [](const Row&, const Comparison& c) { return KiB(c.tool.peakKiB); }},
      {"base RSS", 11, [](const Row&, const Comparison& c) { return KiB(c.base.peakKiB); }, true},
      {"B a field", 9,
       [](const Row& r, const Comparison& c) {
         return r.fields == 0 ? std::string("-")
                              : Figure("%.1f", 1024.0 * double(c.tool.peakKiB) / double(r.fields));
       }},
  };
  return columns;
}

void PrintCells(const std::vector<std::string>& cells, bool withBase) {
  std::string line = "|";
  for (std::size_t k = 0; k < Columns().size(); ++k) {
    const Column& column = Columns()[k];
    if (column.base && !withBase) continue;
    char cell[96];
    std::snprintf(cell, sizeof cell, column.width < 0 ? " %-*s |" : " %*s |",
                  column.width < 0 ? -column.width : column.width, cells[k].c_str());
    line += cell;
  }
  std::printf("%s\n", line.c_str());
}

// A table of rows of one kind, each printed as it is measured.
std::vector<Comparison> MeasureTable(const std::string& title, const std::vector<Row>& rows,
                                     const std::vector<std::string>& tools, const std::string& dir,
                                     const Cpus& cpus, int runs) {
  const bool withBase = tools.size() > 1;
  std::printf("\n%s\n", title.c_str());
  std::vector<std::string> headings, rules;
  for (const Column& column : Columns()) {
    headings.emplace_back(column.heading);
    rules.emplace_back(static_cast<std::size_t>(std::abs(column.width)), '-');
  }
  PrintCells(headings, withBase);
  PrintCells(rules, withBase);
  std::vector<Comparison> measured;
  for (const Row& row : rows) {
    measured.push_back(Compare(tools, row.input, dir, row.sink, cpus, runs));
    std::vector<std::string> cells;
    for (const Column& column : Columns()) cells.push_back(column.text(row, measured.back()));
    PrintCells(cells, withBase);
    std::fflush(stdout);
  }
  return measured;
}

bool Check(const std::string& what, const std::string& figure, bool ok) {
  std::printf("  %-70s %-12s %s\n", what.c_str(), figure.c_str(), ok ? "met" : "MISSED");
  return ok;
}

// Each row's targets, in the order of the rows.
bool CheckRows(const std::vector<Row>& rows, const std::vector<Comparison>& measured) {
  bool ok = true;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    for (const Target& target : rows[k].targets) {
      const double value = target.reading(measured[k]);
      ok = Check(rows[k].input.label + " " + target.what, Figure(target.format, value),
                 value <= target.most) &&
           ok;
    }
  }
  return ok;
}

std::vector<Row> BodyRows(const std::string& dir) {
  std::vector<Row> rows;
  for (BodyShape& shape : BodyShapes(dir)) {
    rows.push_back({.input = std::move(shape.input),
                    .targets = {AtMostTimesCat(1.0), AtMostTwiceTheStruct(shape.bytes)},
                    .fields = shape.fields,
                    .bytes = shape.bytes});
  }
  return rows;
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
  std::vector<std::string> tools = {tool};
  if (!baseTool.empty()) tools.push_back(baseTool);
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
  // three texts, a short stretch of those in every buffer-full before code, lines that each hold
  // the bytes the dense pass looks for of all three and two texts at most, a name that is a letter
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
      {"2M-every-pair", GenerateLines(dir, "2m-every-pair.txt", 2'000'000, EveryPairLine)},
      {"2M-every-pair-of-each-text",
       GenerateLines(dir, "2m-every-pair-of-each-text.txt", 2'000'000, EveryPairOfEachTextLine)},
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

  std::printf("%d rounds of structfields%s, cat -n, wc -l and the read alone; medians; ", runs,
              baseTool.empty() ? "" : (", " + baseTool).c_str());
  std::printf("commands on CPU %d, readers of a pipe on CPU %d\n", cpus.command, cpus.reader);

  const std::vector<Target> typical = {AtMostTimesWc(1.05), AtMostTimesCat(0.12)};
  const std::vector<Target> typicalPiped = {AtMostTimesCat(0.15)};
  const std::vector<Row> typicalRows = {
      {twoMillion, Sink::DevNull, typical},
      {twoMillion, Sink::Pipe, typicalPiped},
      {twoMillion, Sink::PipeOneCpu, {AtMostTimesCat(0.25)}},
      {atTheEnd, Sink::DevNull, {}},
      {atTheEnd, Sink::Pipe, {}},
      {tenTimes, Sink::DevNull, {}},
      {small, Sink::DevNull, {}},
      {codeLike, Sink::DevNull, typical},
      {codeLike, Sink::Pipe, typicalPiped},
  };
  std::vector<Row> shapeRows;
  shapeRows.reserve(shapes.size());
  for (const Input& input : shapes)
    shapeRows.push_back({input, Sink::DevNull, {AtMostTimesCat(0.4)}});
  std::vector<Row> bodyRows = {{comments, Sink::DevNull, {AtMostTimesCat(1.0)}}};
  for (Row& row : BodyRows(dir)) bodyRows.push_back(std::move(row));

  const auto typicalMeasured = MeasureTable("Typical files", typicalRows, tools, dir, cpus, runs);
  const auto shapesMeasured = MeasureTable("Shapes before the declaration, to /dev/null", shapeRows,
                                           tools, dir, cpus, runs);
  const auto bodiesMeasured =
      MeasureTable("Struct bodies, to /dev/null", bodyRows, tools, dir, cpus, runs);

  std::printf("\ninstructions a line under callgrind, the whole run:\n");
  std::vector<double> counted;
  for (const Input* input : {&twoMillion, &codeLike}) {
    counted.push_back(InstructionsALine(tool, *input, dir, 2'000'000));
    std::printf("  %-28s %6.2f", input->label.c_str(), counted.back());
    if (!baseTool.empty()) {
      std::printf("   base %6.2f", InstructionsALine(baseTool, *input, dir, 2'000'000));
    }
    std::printf("\n");
  }

  std::printf("\ntargets:\n");
  bool ok = CheckRows(typicalRows, typicalMeasured);
  ok = CheckRows(shapeRows, shapesMeasured) && ok;
  ok = CheckRows(bodyRows, bodiesMeasured) && ok;
  for (const double instructions : counted) {
    ok = Check(Figure("the typical files <= %.0f instructions a line",
                      testing_support::kTypicalInstructionsALine),
               Figure("%.2f", instructions),
               instructions <= testing_support::kTypicalInstructionsALine) &&
         ok;
  }
  // Across rows: 20M lines against 2M, and against the 1 MB file; the memory of every input but
  // the struct bodies.
  const Comparison& devNull = typicalMeasured[0];
  const Comparison& longer = typicalMeasured[5];
  const Comparison& smallest = typicalMeasured[6];
  const double scaling = longer.tool.time / devNull.tool.time;
  ok = Check("ten times the lines <= 11 x the time", Figure("%.2f x", scaling), scaling <= 11.0) &&
       ok;
  long peakKiB = bodiesMeasured[0].tool.peakKiB;
  for (const auto* measured : {&typicalMeasured, &shapesMeasured}) {
    for (const Comparison& c : *measured) peakKiB = std::max(peakKiB, c.tool.peakKiB);
  }
  ok = Check("peak memory <= 2 MB on every input but the structs of fields", KiB(peakKiB),
             peakKiB <= 2048) &&
       ok;
  const long growth = longer.tool.peakKiB - smallest.tool.peakKiB;
  ok = Check("peak memory on 20M lines within 256 KiB of 1 MB's",
             Figure("%+.0f KiB", double(growth)), growth <= 256) &&
       ok;
  return ok ? 0 : 1;
}
