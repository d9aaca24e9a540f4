/*
 * Checks the parsing on fixed text, so the results don't depend on the memory of the machine
 * running it.
 */
#include "cmd/write/free_huge_pages.hpp"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kBuddyinfo =
    "Node 0, zone      DMA      0      0      0      0      0      0      0      0      1      1"
    "      3 \n"
    "Node 0, zone    DMA32      4      5      4      2      0      2      0      2      2      2"
    "    752 \n"
    "Node 0, zone   Normal  14434   9026   2444   1537    777   5491   6316   2996   1291    448"
    "    238 \n";

// Blocks of 2^9 pages: those of order 9, and two of each of order 10, in every zone.
TEST(FreeHugePagesTest, CountsTheBlocksOfAnOrderAndTheLargerOnesInEveryZone) {
  // By zone, 7 + 1506 + 924 = 2437.
  EXPECT_EQ(cmd::CountFreeBlocks(kBuddyinfo, 9), (1 + 3 * 2) + (2 + 752 * 2) + (448 + 238 * 2));
  EXPECT_EQ(cmd::CountFreeBlocks(kBuddyinfo, 10), 3u + 752u + 238u);
  // Each zone lists orders 0 to 10, so none reaches 11.
  EXPECT_EQ(cmd::CountFreeBlocks(kBuddyinfo, 11), 0u);
}

TEST(FreeHugePagesTest, TextThatIsNoListOfZonesCountsNone) {
  EXPECT_EQ(cmd::CountFreeBlocks("", 9), 0u);
  // "zones" does match "zone": its "s" is passed over as the name, then "here" fails to parse as a
  // count.
  EXPECT_EQ(cmd::CountFreeBlocks("no zones here\n", 0), 0u);
  EXPECT_EQ(cmd::CountFreeBlocks("Node 0, zone Normal x 1 2\n", 0), 0u);
}

}  // namespace
