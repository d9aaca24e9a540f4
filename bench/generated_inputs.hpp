// The files the benchmarks generate, each written once under their folder, and what the tool is
// asked of each.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "tests/declarations.hpp"

namespace bench {

inline constexpr const char* kStructName = "Target";

struct Input {
  std::string label;
  std::string path;
  // The struct's name answered for it.
  std::string structName = kStructName;
};

// A file's size in bytes.
inline long FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  return static_cast<long>(file.tellg());
}

// The generated declarations, none of which declares kStructName, written a chunk at a time:
// the longest file runs to half a gigabyte.
inline void WriteDeclarations(std::ofstream& file, long lines) {
  constexpr long kChunk = 110'000;
  std::string chunk;
  for (long line = 0; line < lines; line += kChunk) {
    chunk.clear();
    testing_support::AppendDeclarations(chunk, line, std::min(kChunk, lines - line));
    file.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  }
}

// Writes the file once, through write, and gives its path; a file left by an earlier run is
// taken as it is. It is written by a child process: the memory the writing takes stays out of
// this process, whose pages a command it starts counts as its own until the command is loaded.
inline std::string Generate(const std::string& dir, const std::string& name,
                            const std::function<void(std::ofstream&)>& write) {
  std::string path = dir + "/" + name;
  if (access(path.c_str(), R_OK) == 0) return path;
  const pid_t writer = fork();
  if (writer == 0) {
    const std::string partial = path + ".partial";
    std::ofstream file(partial, std::ios::binary);
    write(file);
    file.close();
    _exit(file && rename(partial.c_str(), path.c_str()) == 0 ? 0 : 1);
  }
  int status = 0;
  if (writer < 0 || waitpid(writer, &status, 0) != writer || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s: could not be written\n", path.c_str());
    std::exit(1);
  }
  return path;
}

inline std::string Generate(const std::string& dir, const std::string& name, long lines,
                            bool withTarget) {
  return Generate(dir, name, [&](std::ofstream& file) {
    WriteDeclarations(file, withTarget ? lines - testing_support::kTargetOfOneFieldLines : lines);
    if (withTarget) file << testing_support::kTargetOfOneField;
  });
}

// count lines, each made by line(k) and written a chunk at a time.
inline std::string GenerateLines(const std::string& dir, const std::string& name, long count,
                                 const std::function<std::string(long)>& line) {
  return Generate(dir, name, [&](std::ofstream& file) {
    std::string chunk;
    for (long k = 0; k < count; ++k) {
      chunk += line(k);
      if (chunk.size() > (1 << 20) || k + 1 == count) {
        file.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        chunk.clear();
      }
    }
  });
}

}  // namespace bench
