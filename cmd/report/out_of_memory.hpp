// Running out of memory reported like any other failure. A little memory is set aside at the
// start and given back when an allocation fails, just before std::bad_alloc is thrown: the
// exception that carries the failure to main, and the unwinding, then find the memory they need
// even where the runtime could not have its own emergency store at start-up.
#pragma once

namespace cmd {

// Sets the memory aside and makes every failed allocation of operator new end in OutOfMemory.
// False when not even that much memory can be had.
bool SetAsideMemoryForFailures();

// Gives back the memory set aside and throws std::bad_alloc.
[[noreturn]] void OutOfMemory();

}  // namespace cmd
