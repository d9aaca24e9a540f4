// The instructions the tool executes on another Debian architecture, under qemu-user, for each
// typical and hostile input before the declaration, beside those a 64 KiB read loop that counts
// LFs with that CPU's C library's memchr executes on the same file (bench/line_count.cpp); and
// the targets. Counted by tools/count_instructions.sh, one instruction a translation block: the
// counts do not drift with the machine's load. The inputs are the timed bench's, cut to 100,000
// lines, or to 25 where those are 64 KiB long. Usage:
// structfields_instructions_bench ARCH TOOL LINE_COUNT DIR
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/generated_inputs.hpp"
#include "tests/declarations.hpp"

namespace {

using bench::GenerateLines;
using bench::Input;

// The instructions command executes, standard input from stdinPath.
double Instructions(const std::string& arch, const std::string& command,
                    const std::string& stdinPath, const std::string& dir) {
  // One path serves every measurement, so runs must follow one another, each count read back
  // before the next run starts.
  const std::string count = dir + "/instructions";
  // STRUCTFIELDS_SOURCE_DIR must be a string literal, as it is joined to its neighbours at compile
  // time. The command goes in unquoted so that the shell splits a program from its argument, which
  // the line counter's run relies on; the paths must therefore hold no spaces or shell characters.
  const std::string line = "sh " STRUCTFIELDS_SOURCE_DIR "/tools/count_instructions.sh " + arch +
                           " " + count + " " + command + " <" + stdinPath + " >/dev/null";
  if (std::system(line.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", line.c_str());
    std::exit(1);
  }
  double instructions = 0;
  std::ifstream(count) >> instructions;
  return instructions;
}

// What one input gave: the counts of the two programs over the whole run, and the lines and bytes
// they are divided by for display and for the targets.
struct Row {
  Input input;
  long lines;
  long bytes;
  double tool;
  double memchr;
};

Row Measure(const std::string& arch, const std::string& tool, const std::string& lineCount,
            const Input& input, long lines, const std::string& dir) {
  // Named after the label, not the file, since several inputs ask for different struct names in
  // the same file.
  const std::string answers = dir + "/answers-" + input.label;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // answers before the tool reads them.
  std::ofstream(answers) << input.structName << ' ' << input.path << '\n';
  // A braced list is evaluated from left to right, so the tool's count is read before the line
  // counter's run reuses the count file. The tool learns the path from its standard input, the
  // line counter from its argument.
  return {input, lines, bench::FileBytes(input.path), Instructions(arch, tool, answers, dir),
          Instructions(arch, lineCount + " " + input.path, "/dev/null", dir)};
}

void Print(const Row& row) {
  std::printf("| %-29s | %12.0f | %9.2f | %8.3f | %12.0f | %7.3f |\n", row.input.label.c_str(),
              row.tool, row.tool / double(row.lines), row.tool / double(row.bytes), row.memchr,
              row.tool / row.memchr);
  // Each row shows as soon as it is measured, even when the output goes to a pipe or a file.
  std::fflush(stdout);
}

// A value equal to the limit counts as met.
bool Check(const std::string& what, double value, double most) {
  char figure[32];
  std::snprintf(figure, sizeof figure, " (%.3f)", value);
  std::printf("  %-66s %s\n", (what + figure).c_str(), value <= most ? "met" : "MISSED");
  return value <= most;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s ARCH TOOL LINE_COUNT DIR\n", argv[0]);
    return 2;
  }
  const std::string arch = argv[1];
  const std::string tool = argv[2];
  const std::string lineCount = argv[3];
  const std::string dir = argv[4];
  using namespace testing_support;
  // Generate keeps a file it finds in DIR, so a changed count takes effect only in a fresh folder.
  // The timed bench uses some of the same file names, such as a-lines.txt, with other line counts,
  // so the two need separate folders.
  constexpr long kLines = 100'000;
  constexpr long kLongLines = 25;

  // The code-like input must stay first: its row is the baseline for the hostile targets below.
  // The number beside each input must match the lines generated, as it is the divisor for the
  // figure a line.
  const std::vector<std::pair<Input, long>> typical = {
      {{"100K-code-like-no-match", GenerateLines(dir, "code.txt", kLines, CodeLikeLine)}, kLines},
      {{"100K-lines-no-match",
        bench::Generate(dir, "declarations.txt",
                        [](std::ofstream& file) { bench::WriteDeclarations(file, kLines); })},
       kLines},
  };
  const std::string aLines = GenerateLines(dir, "a-lines.txt", kLongLines,
                                           [](long) { return RunThenLine(65534, 'a', 'b'); });
  const std::string typeOrStruct =
      GenerateLines(dir, "type-or-struct.txt", kLines, TypeOrStructLine);
  // The first two names are both 32768 bytes long and differ only in the last one, over the same
  // file.
  const std::vector<std::pair<Input, long>> hostile = {
      {{"32KB-name-a...ab", aLines, std::string(32767, 'a') + "b"}, kLongLines},
      {{"32KB-name-a...aa", aLines, std::string(32768, 'a')}, kLongLines},
      {{"10K-runs-with-type-struct",
        GenerateLines(dir, "runs-with-type-struct.txt", 10'000, TypeStructAndARunLine),
        std::string(255, 'a') + "b"},
       10'000},
      {{"100K-filter-pair-name-absent", GenerateLines(dir, "pair.txt", kLines, CommonPairLine),
        "Zabcdefghijklmnq"},
       kLines},
      {{"t-lines-name-a",
        GenerateLines(dir, "t-lines.txt", kLongLines,
                      [](long) { return RunThenLine(65534, 't', 'a'); }),
        "a"},
       kLongLines},
      {{"100K-lines-hold-a", GenerateLines(dir, "a.txt", kLines, NameALine), "a"}, kLines},
      {{"100K-lines-hold-type", GenerateLines(dir, "type.txt", kLines, NameTypeLine), "type"},
       kLines},
      {{"100K-lines-two-of-three", GenerateLines(dir, "two-of-three.txt", kLines, TwoOfThreeLine)},
       kLines},
      {{"100K-dense-stretch-then-code",
        GenerateLines(dir, "dense-then-code.txt", kLines, DenseThenSparseLine)},
       kLines},
      {{"100K-every-pair", GenerateLines(dir, "every-pair.txt", kLines, EveryPairLine)}, kLines},
      {{"100K-every-pair-of-each-text",
        GenerateLines(dir, "every-pair-of-each-text.txt", kLines, EveryPairOfEachTextLine)},
       kLines},
      {{"100K-type-or-struct-name-t", typeOrStruct, "t"}, kLines},
      {{"100K-type-or-struct-name-e", typeOrStruct, "e"}, kLines},
      {{"100K-type-or-struct-name-ruct", typeOrStruct, "ruct"}, kLines},
      {{"100K-short-runs-of-T",
        GenerateLines(dir, "short-runs.txt", kLines,
                      [](long k) { return RunOfTheFirstLetterLine(k, 16); })},
       kLines},
      {{"500-long-runs-of-T",
        GenerateLines(dir, "long-runs.txt", 500,
                      [](long k) { return RunOfTheFirstLetterLine(k, 4000); })},
       500},
  };

  std::printf(
      "instructions on %s under qemu-user, the whole run; memchr: the LFs counted by the C "
      "library's memchr\n\n",
      arch.c_str());
  std::printf("| %-29s | %12s | %9s | %8s | %12s | %7s |\n", "input", "structfields", "a line",
              "a byte", "memchr", "/ memchr");
  // Each rule is its column's width plus the two spaces around the cell: 29 gives 31, 12 gives 14.
  std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(31, '-').c_str(), std::string(14, '-').c_str(),
              std::string(11, '-').c_str(), std::string(10, '-').c_str(),
              std::string(14, '-').c_str(), std::string(9, '-').c_str());
  std::vector<Row> typicalRows;
  for (const auto& [input, lines] : typical) {
    typicalRows.push_back(Measure(arch, tool, lineCount, input, lines, dir));
    Print(typicalRows.back());
  }
  std::vector<Row> hostileRows;
  for (const auto& [input, lines] : hostile) {
    hostileRows.push_back(Measure(arch, tool, lineCount, input, lines, dir));
    Print(hostileRows.back());
  }

  std::printf("\ntargets:\n");
  bool ok = true;
  // Picks the limit against memchr: half its instructions on these three architectures, as many as
  // it takes on the others.
  const bool wide = arch == "amd64" || arch == "arm64" || arch == "ppc64el";
  for (const Row& row : typicalRows) {
    // Check stands before && so that it runs and prints its line even after an earlier target was
    // missed.
    ok = Check(row.input.label + " <= " + (wide ? "0.5" : "1.0") + " x memchr",
               row.tool / row.memchr, wide ? 0.5 : 1.0) &&
         ok;
  }
  // The hostile shapes' lines are of every length: they are held to the typical file's
  // instructions a byte.
  if (arch == "arm64" || arch == "s390x") {
    const Row& code = typicalRows.front();
    const double perByte = code.tool / double(code.bytes);
    for (const Row& row : hostileRows) {
      // The ratio of two figures a byte: with the code at 2 instructions a byte, a hostile input
      // at 3 gives 1.5 and meets the limit, one at 5 gives 2.5 and misses it.
      ok = Check(row.input.label + " <= 2 x the code's instructions a byte",
                 row.tool / double(row.bytes) / perByte, 2.0) &&
           ok;
    }
  }
  return ok ? 0 : 1;
}
