// The huge pages the system has free now, as /proc/buddyinfo counts its free blocks: the
// records' blocks are advised for huge pages only while the system can give them at once,
// without gathering them from memory in use.
#pragma once

#include <cstddef>
#include <string_view>

namespace cmd {

// The free blocks of at least 2^order pages in buddyinfo's text, counted in blocks of that many.
std::size_t CountFreeBlocks(std::string_view buddyinfo, std::size_t order);

// The free blocks of bytes each, bytes a power of two of pages, in this system's
// /proc/buddyinfo; 0 where it cannot be read.
std::size_t FreeBlocksOf(std::size_t bytes);

}  // namespace cmd
