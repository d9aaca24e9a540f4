// The builds of the declaration search, one a kind of lanes: LinesBeforeDeclaration takes the
// first that this CPU runs, and the tests take each that it runs.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "cmd/read/declaration_search.hpp"

namespace cmd {

using DeclarationSearch = LinesBefore (*)(std::string_view bytes, const DeclarationTexts& texts,
                                          const Unfinished& learnt);

struct SearchBuild {
  const char* name;
  DeclarationSearch search;
  // Whether this CPU has the instructions the build is made of.
  bool (*runsHere)();
};

// Every build made for this kind of CPU, the widest lanes first; the last, the baseline's, runs
// on every such CPU.
std::span<const SearchBuild> SearchBuilds();

// The builds this CPU runs, as the tests take them.
inline std::vector<SearchBuild> SearchesThisCpuRuns() {
  std::vector<SearchBuild> runs;
  for (const SearchBuild& build : SearchBuilds()) {
    if (build.runsHere()) runs.push_back(build);
  }
  return runs;
}

}  // namespace cmd
