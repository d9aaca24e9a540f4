/*
 * Turns the kernel's free lists for each zone into one number: FreeBlocksOf gathers the whole text
 * and converts a size in bytes to an order, and CountFreeBlocks, which touches no file, sums over
 * the zones.
 */
#include "cmd/write/free_huge_pages.hpp"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <string>

#include "cmd/io/fd.hpp"

namespace cmd {

// Each line is "Node N, zone NAME", then the free blocks of 2^0, 2^1 ... pages.
std::size_t CountFreeBlocks(std::string_view buddyinfo, std::size_t order) {
  std::size_t blocks = 0;
  while (!buddyinfo.empty()) {
    const std::size_t end = std::min(buddyinfo.find('\n'), buddyinfo.size());
    std::string_view line = buddyinfo.substr(0, end);
    buddyinfo.remove_prefix(std::min(end + 1, buddyinfo.size()));
    const std::size_t zone = line.find("zone");
    if (zone == std::string_view::npos) continue;
    line.remove_prefix(zone + 4);
    // The zone's name, then its counts.
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    line.remove_prefix(std::min(line.find(' '), line.size()));
    for (std::size_t k = 0; !line.empty(); ++k) {
      line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
      std::size_t count = 0;
      const auto [next, error] = std::from_chars(line.data(), line.data() + line.size(), count);
      // The space after the last count leads here with nothing left to parse; a word that is no
      // number also ends its zone, keeping what was added before it.
      if (error != std::errc{}) break;
      line.remove_prefix(static_cast<std::size_t>(next - line.data()));
      // A larger block counts as the smaller ones it splits into: for order 9, 3 blocks of order
      // 10 add 3 << 1 = 6. The bound keeps the shift below 64.
      if (k >= order && k - order < 64) blocks += count << (k - order);
    }
  }
  return blocks;
}

std::size_t FreeBlocksOf(std::size_t bytes) {
  const long page = sysconf(_SC_PAGESIZE);
  if (page <= 0 || bytes < static_cast<std::size_t>(page)) return 0;
  Result<Fd> file = OpenReadOnly("/proc/buddyinfo");
  if (!file.Ok()) return 0;
  std::string text;
  char buffer[4096];
  for (;;) {
    const Result<std::size_t> count = Read(file.Value().Number(), buffer, sizeof buffer);
    if (!count.Ok()) return 0;
    if (count.Value() == 0) break;
    text.append(buffer, count.Value());
  }
  // For powers of two, the difference in trailing zeros is the order: 2 MiB over 4 KiB pages gives
  // 21 - 12 = 9.
  const auto order = static_cast<std::size_t>(std::countr_zero(bytes) -
                                              std::countr_zero(static_cast<std::size_t>(page)));
  return CountFreeBlocks(text, order);
}

}  // namespace cmd
