#include "utils/count_braces.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Every length through the three ways of counting (one by one, two words, vectors and the vector
// that ends the text), a brace of either kind at every place, among bytes that differ from the
// braces in one bit: the same bytes with the top bit set, '|', 'z', '[', ']', ';' and '='.
TEST(CountBracesTest, EveryPlaceOfEveryLengthCounts) {
  const std::string lookalikes = "\xFB\xFD|z[];=";
  for (std::size_t size = 0; size <= 70; ++size) {
    std::string text;
    for (std::size_t k = 0; k < size; ++k) text += lookalikes[(k * 5) % lookalikes.size()];
    for (std::size_t at = 0; at <= size; ++at) {
      for (const char brace : {'{', '}'}) {
        std::string marked = text;
        if (at < size) marked[at] = brace;
        const utils::Braces braces = utils::CountBraces(marked);
        ASSERT_EQ(braces.opened,
                  static_cast<std::size_t>(std::count(marked.begin(), marked.end(), '{')))
            << "size " << size << ", at " << at;
        ASSERT_EQ(braces.closed,
                  static_cast<std::size_t>(std::count(marked.begin(), marked.end(), '}')))
            << "size " << size << ", at " << at;
      }
    }
  }
}

// More braces than a byte lane holds before its sum: 255 vectors' worth and more.
TEST(CountBracesTest, LongLinesOfBracesCountWhole) {
  for (const std::size_t size :
       {std::size_t{16} * 255, std::size_t{16} * 256 + 5, std::size_t{65535}}) {
    std::string text(size, '{');
    for (std::size_t k = 1; k < size; k += 2) text[k] = '}';
    const utils::Braces braces = utils::CountBraces(text);
    EXPECT_EQ(braces.opened, (size + 1) / 2) << size;
    EXPECT_EQ(braces.closed, size / 2) << size;
  }
}

}  // namespace
