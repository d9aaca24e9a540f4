// One line of a struct declaration taken apart: the field's name, its type and its tag words.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace types {

struct Field {
  std::string Name;
  std::string Type;
  std::vector<std::string> Metadata;

  bool operator==(const Field&) const = default;
};

// The records of a struct, in line order. A deque takes them in blocks and never moves them, so
// a struct of millions of fields is not copied into ever larger arrays: on 645,000 fields that
// copying took 22,000 of the run's 49,000 page faults, and 14 % of its time.
using Fields = std::deque<Field>;

}  // namespace types
