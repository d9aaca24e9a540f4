// Makes the failure report with every allocation failing, as when memory has run out, after
// some output was held.
#include <unistd.h>

#include <cstdlib>
#include <new>

#include "cmd/report/panic.hpp"

namespace {

bool allocationsFail = false;

}  // namespace

void* operator new(std::size_t size) {
  if (!allocationsFail) {
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  }
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }

int main() {
  cmd::Output out(STDOUT_FILENO, "/dev/stdout");
  out.Append("held before the failure\n");
  allocationsFail = true;
  cmd::Panic(out, "out of memory");
}
