// Makes the failure report with every allocation failing, as when memory has run out.
#include <cstdlib>
#include <new>

#include "cmd/panic.hpp"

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
  allocationsFail = true;
  cmd::Panic("out of memory");
}
