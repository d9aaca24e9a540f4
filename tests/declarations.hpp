// Generated lines like those of a file of struct declarations, for the benchmark and the speed
// guard alike.
#pragma once

#include <string>

namespace testing_support {

// Appends the lines first to first + count - 1 of such a file: blocks of eleven lines, a struct
// of eight tagged fields and a blank line, none of which declares the struct Target.
inline void AppendDeclarations(std::string& text, long first, long count) {
  for (long k = first; k < first + count; ++k) {
    const long field = k % 11;
    if (field == 0) {
      text.append("type Record").append(std::to_string(k)).append(" struct {\n");
    } else if (field <= 8) {
      const std::string n = std::to_string(field - 1);
      text.append("\tField").append(n).append(" int64 `json:\"field_").append(n).append("\"`\n");
    } else {
      text.append(field == 9 ? "}\n" : "\n");
    }
  }
}

}  // namespace testing_support

// Shapes of the lines before a declaration, each line a function of its number: a file like
// real code, and the hostile classes of the declaration search. The name none of them declares
// is Target.
namespace testing_support {

// Go-like code at the rates of real code: "type", "struct", "return" and "string", tags, and
// names that share their first and last letters with Target, every 16 lines.
inline std::string CodeLikeLine(long k) {
  const std::string n = std::to_string(k);
  switch (k % 16) {
    case 0:
      return "// Tenant" + n + " holds the tablets of one account.\n";
    case 1:
      return "type Tenant" + n + " struct {\n";
    case 2:
      return "\tID     int64  `json:\"id\" db:\"tenant_id\"`\n";
    case 3:
      return "\tName   string `json:\"name\"`\n";
    case 4:
      return "\tTablet string `json:\"tablet,omitempty\"`\n";
    case 5:
      return "}\n";
    case 6:
      return "\n";
    case 7:
      return "func (t *Tenant" + n + ") Text() string {\n";
    case 8:
      return "\tif t == nil || t.Tablet == \"\" {\n";
    case 9:
      return "\t\treturn \"\"\n";
    case 10:
      return "\t}\n";
    case 11:
      return "\treturn t.Name + strconv.Itoa(int(t.ID)) // the type's text\n";
    case 12:
      return "}\n";
    case 13:
      return "\n";
    case 14:
      return "var defaultTenant" + n + " = Tenant" + n + "{Name: \"test\"}\n";
    default:
      return "\n";
  }
}

// Each line holds two of Target, "type" and "struct", in turn.
inline std::string TwoOfThreeLine(long k) {
  const char* const kinds[] = {"x Target type ", "x Target struct ", "x type struct "};
  return kinds[k % 3] + std::to_string(k) + "\n";
}

// Each line holds "type" or "struct", in turn, and so a one-letter name that is a letter of
// them ("t", "e") or a tail of one ("ruct") stands on every line or every other.
inline std::string TypeOrStructLine(long k) {
  return "\tvalue" + std::to_string(k) + (k % 2 == 0 ? " type\n" : " struct\n");
}

// A run of length bytes of Target's first letter, then "type" or "struct" in turn.
inline std::string RunOfTheFirstLetterLine(long k, std::size_t length) {
  return std::string(length, 'T') + (k % 2 == 0 ? " type\n" : " struct\n");
}

}  // namespace testing_support
