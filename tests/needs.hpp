// What a test needs of this machine to measure the tool with a tool of its own, and the reason it
// is skipped where a need is not met, said once for every test that has the need.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace testing_support {

enum class Need {
  // The tool run as it is, not under an emulator: valgrind, strace and limits on resources would
  // meet the emulator instead.
  Native,
  Valgrind,
  Strace,
  // Instruction budgets for this CPU as the tool runs here: x86-64's, counted under callgrind,
  // or arm64's and s390x's, counted under the emulator.
  Budgets,
};

// Why need is not met here; empty where it is.
inline std::string Unmet(Need need) {
  switch (need) {
    case Need::Native:
#ifdef STRUCTFIELDS_EMULATED
      return "the tool runs under an emulator here, which this machine's tools would measure "
             "instead";
#else
      return "";
#endif
    case Need::Valgrind:
      return std::system("valgrind --version >/dev/null 2>&1") == 0 ? ""
                                                                    : "valgrind is not installed";
    case Need::Strace:
      return std::system("strace -V >/dev/null 2>&1") == 0 ? "" : "strace is not installed";
    case Need::Budgets:
#if defined(STRUCTFIELDS_EMULATED) && (defined(__aarch64__) || defined(__s390x__))
      return "";
#elif !defined(STRUCTFIELDS_EMULATED) && defined(__x86_64__)
      return Unmet(Need::Valgrind);
#else
      return "instruction budgets are set for x86-64 under callgrind and for arm64 and s390x "
             "under the emulator";
#endif
  }
  return "";
}

// A fixture on Base whose tests are skipped, with the reason, where this machine lacks one of
// Needs.
template <typename Base, Need... Needs>
class Needing : public Base {
 protected:
  void SetUp() override {
    for (const Need need : {Needs...}) {
      const std::string why = Unmet(need);
      if (!why.empty()) GTEST_SKIP() << why;
    }
  }
};

}  // namespace testing_support
