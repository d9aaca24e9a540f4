// Loaded into the tool with LD_PRELOAD, so that system calls and memory do what they may but
// seldom do. STRUCTFIELDS_INTERPOSE names how:
// - "interrupt-once": the first read and the first write on each descriptor, and the first poll,
//   fail with EINTR, as a signal would make them;
// - "stdout-takes-nothing": every write to standard output takes no byte and tells no error;
// - "memory-runs-out": the second allocation of 64 KiB fails (in the tool, its output's buffer,
//   after the memory it sets aside for failures), and from then on an allocation gets only
//   memory that was freed since.
// It uses nothing of the C++ runtime, which the tool may carry a copy of its own.
#include <dlfcn.h>
#include <malloc.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// The C library's allocator under the names it keeps for those who replace malloc.
extern "C" {
void* __libc_malloc(size_t size);                      // NOLINT(bugprone-reserved-identifier)
void* __libc_calloc(size_t count, size_t size);        // NOLINT(bugprone-reserved-identifier)
void* __libc_realloc(void* memory, size_t size);       // NOLINT(bugprone-reserved-identifier)
void* __libc_memalign(size_t alignment, size_t size);  // NOLINT(bugprone-reserved-identifier)
void __libc_free(void* memory);                        // NOLINT(bugprone-reserved-identifier)
}

namespace {

enum class Mode { Unknown, None, InterruptOnce, StdoutTakesNothing, MemoryRunsOut };

Mode mode = Mode::Unknown;

Mode TheMode() {
  if (mode == Mode::Unknown) {
    const char* name = std::getenv("STRUCTFIELDS_INTERPOSE");
    mode = name == nullptr                                  ? Mode::None
           : std::strcmp(name, "interrupt-once") == 0       ? Mode::InterruptOnce
           : std::strcmp(name, "stdout-takes-nothing") == 0 ? Mode::StdoutTakesNothing
           : std::strcmp(name, "memory-runs-out") == 0      ? Mode::MemoryRunsOut
                                                            : Mode::None;
  }
  return mode;
}

// --- Interrupted calls.

constexpr int kDescriptors = 64;
bool readInterrupted[kDescriptors];
bool writeInterrupted[kDescriptors];
bool pollInterrupted = false;

// Whether this call is the one to fail with EINTR: the first one of its kind on fd.
bool InterruptFirst(bool (&interrupted)[kDescriptors], int fd) {
  if (TheMode() != Mode::InterruptOnce || fd < 0 || fd >= kDescriptors || interrupted[fd]) {
    return false;
  }
  interrupted[fd] = true;
  errno = EINTR;
  return true;
}

// The C library's own function of that name.
template <typename Function>
Function Next(Function& next, const char* name) {
  if (next == nullptr) next = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
  return next;
}

ssize_t (*nextRead)(int, void*, size_t) = nullptr;
ssize_t (*nextWrite)(int, const void*, size_t) = nullptr;
int (*nextPoll)(pollfd*, nfds_t, int) = nullptr;

// --- Memory that runs out.

constexpr size_t k64KiB = 65536;
int allocationsOf64KiB = 0;
bool ranOut = false;
// What was freed since memory ran out, and not taken again.
size_t freedSince = 0;

// Whether size bytes may be had; counts them taken.
bool MayTake(size_t size) {
  if (!ranOut && size == k64KiB && TheMode() == Mode::MemoryRunsOut && ++allocationsOf64KiB == 2) {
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

void Given(void* memory) {
  if (ranOut && memory != nullptr) freedSince += malloc_usable_size(memory);
}

}  // namespace

// NOLINTBEGIN(readability-identifier-naming): the C library's names.
extern "C" {

ssize_t read(int fd, void* buffer, size_t size) {
  if (InterruptFirst(readInterrupted, fd)) return -1;
  return Next(nextRead, "read")(fd, buffer, size);
}

ssize_t write(int fd, const void* buffer, size_t size) {
  if (TheMode() == Mode::StdoutTakesNothing && fd == STDOUT_FILENO && size > 0) return 0;
  if (InterruptFirst(writeInterrupted, fd)) return -1;
  return Next(nextWrite, "write")(fd, buffer, size);
}

int poll(pollfd* fds, nfds_t count, int timeout) {
  if (TheMode() == Mode::InterruptOnce && !pollInterrupted) {
    pollInterrupted = true;
    errno = EINTR;
    return -1;
  }
  return Next(nextPoll, "poll")(fds, count, timeout);
}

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
  Given(memory);
  __libc_free(memory);
}

}  // extern "C"
// NOLINTEND(readability-identifier-naming)
