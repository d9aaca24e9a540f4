// One line of a struct declaration taken apart: the field's name, its type and its tag words.
#pragma once

#include <string>
#include <vector>

namespace types {

struct Field {
  std::string Name;
  std::string Type;
  std::vector<std::string> Medatada;

  bool operator==(const Field&) const = default;
};

}  // namespace types
