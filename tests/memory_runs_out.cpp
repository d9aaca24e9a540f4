// Loaded into the tool with LD_PRELOAD: memory runs out at the second allocation of 64 KiB (in
// the tool, its output's buffer, after the memory it sets aside for failures), and from then on
// an allocation gets only memory that was freed since. It uses nothing of the C++ runtime, of
// which the tool may hold a copy of its own.
#include <malloc.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

// The C library's allocator under the names it keeps for those who replace malloc.
// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* memory);
}
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)

namespace {

constexpr size_t k64KiB = 65536;
int allocationsOf64KiB = 0;
bool ranOut = false;
// What was freed since memory ran out, and not taken again.
size_t freedSince = 0;

// Whether size bytes may be had; counts them taken.
bool MayTake(size_t size) {
  if (!ranOut && size == k64KiB && ++allocationsOf64KiB == 2) {
    ranOut = true;
  }
  if (!ranOut) return true;
  if (size > freedSince) {
    errno = ENOMEM;
    return false;
  }
  freedSince -= size;
  return true;
}

// Memory freed once memory has run out may be had again.
void GivenBack(void* memory) {
  if (ranOut && memory != nullptr) freedSince += malloc_usable_size(memory);
}

}  // namespace

// NOLINTBEGIN(readability-identifier-naming): the C library's names.
extern "C" {

void* malloc(size_t size) { return MayTake(size) ? __libc_malloc(size) : nullptr; }

void* calloc(size_t count, size_t size) {
  return count > 0 && size > SIZE_MAX / count ? nullptr
         : MayTake(count * size)              ? __libc_calloc(count, size)
                                              : nullptr;
}

void* realloc(void* memory, size_t size) {
  const size_t had = memory == nullptr ? 0 : malloc_usable_size(memory);
  if (size > had && !MayTake(size - had)) return nullptr;
  return __libc_realloc(memory, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
  return MayTake(size) ? __libc_memalign(alignment, size) : nullptr;
}

void* memalign(size_t alignment, size_t size) { return aligned_alloc(alignment, size); }

int posix_memalign(void** memory, size_t alignment, size_t size) {
  if (!MayTake(size)) return ENOMEM;
  *memory = __libc_memalign(alignment, size);
  return *memory == nullptr ? ENOMEM : 0;
}

void free(void* memory) {
  GivenBack(memory);
  __libc_free(memory);
}

}  // extern "C"
// NOLINTEND(readability-identifier-naming)
