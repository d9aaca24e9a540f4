#include "cmd/report/out_of_memory.hpp"

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace cmd {

namespace {

// Far more than an exception and the unwinding take, little beside the buffers of a run.
constexpr std::size_t kSetAside = std::size_t{64} * 1024;

void* setAside = nullptr;

}  // namespace

bool SetAsideMemoryForFailures() {
  setAside = std::malloc(kSetAside);
  if (setAside == nullptr) return false;
  std::set_new_handler(&OutOfMemory);
  return true;
}

void OutOfMemory() {
  std::free(std::exchange(setAside, nullptr));
  throw std::bad_alloc();
}

}  // namespace cmd
