// The generated files of the tests, the speed guard and the benchmark, each line a function of
// its number: struct declarations like real ones, structs of N tagged fields with their listing,
// and the shapes that meet the worst cases of the search and of a struct's body.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace testing_support {

// The most instructions a line that the typical files, declarations and code that lacks the
// name, may take on x86-64: the bench's target for whole runs, and the speed guard's budget.
inline constexpr double kTypicalInstructionsALine = 12;

// count lines, each made by line(k).
inline std::string Lines(long count, const std::function<std::string(long)>& line) {
  std::string text;
  for (long k = 0; k < count; ++k) text += line(k);
  return text;
}

// Field k of a struct of tagged fields, each named by its number, without its LF; and the record
// the listing gives of it.
inline std::string TaggedFieldLine(long k) {
  const std::string n = std::to_string(k);
  return "\tField" + n + " int64 `json:\"field_" + n + "\"`";
}

inline std::string TaggedFieldRecord(long k) {
  const std::string n = std::to_string(k);
  return "{Field" + n + " int64 [`json:\"field_" + n + "\"`]}";
}

// The listing of the first fields tagged fields, with its LF.
inline std::string TaggedListing(long fields) {
  std::string listing = "[";
  for (long k = 0; k < fields; ++k) listing.append(k > 0 ? " " : "").append(TaggedFieldRecord(k));
  return listing + "]\n";
}

// Appends the lines first to first + count - 1 of a file of declarations: blocks of eleven
// lines, a struct of eight tagged fields and a blank line, none of which declares the struct
// Target.
inline void AppendDeclarations(std::string& text, long first, long count) {
  for (long k = first; k < first + count; ++k) {
    const long field = k % 11;
    if (field == 0) {
      text.append("type Record").append(std::to_string(k)).append(" struct {\n");
    } else if (field <= 8) {
      text.append(TaggedFieldLine(field - 1)).append("\n");
    } else {
      text.append(field == 9 ? "}\n" : "\n");
    }
  }
}

// The struct of one field that ends a file of declarations where the struct is found at the end.
inline constexpr const char* kTargetOfOneField =
    "type Target struct {\n\tID int64 `json:\"id\"`\n}\n";
inline constexpr long kTargetOfOneFieldLines = 3;

// Struct bodies shaped to meet the worst cases of the body's work: counting braces, trimming,
// splitting and keeping the records. Each gives the line of field k, without its LF.

// A tag of braces, balanced on the line: 2,000 pairs.
inline std::string BracesFieldLine(long k) {
  std::string line = "\tF" + std::to_string(k) + " int `";
  for (int pair = 0; pair < 2000; ++pair) line += "{}";
  return line + "`";
}

// Forty bytes of spaces and tabs at each end.
inline std::string PaddedFieldLine(long k) {
  const std::string padding = std::string(20, ' ') + std::string(20, '\t');
  return padding + "ID" + std::to_string(k % 8) + " int `json:\"id\"`" + padding;
}

// White space of two and three bytes at each end: U+00A0, U+2003, U+3000, U+205F, U+1680.
inline std::string UnicodePaddedFieldLine(long k) {
  std::string padding;
  for (int n = 0; n < 4; ++n) padding += "\xC2\xA0\xE2\x80\x83\xE3\x80\x80\xE2\x81\x9F\xE1\x9A\x80";
  return padding + "ID" + std::to_string(k % 8) + " int `json:\"id\"`" + padding;
}

// A short field whose words start and end with letters of two bytes (Ñ, ú, ç, ñ), none of whose
// bytes starts or ends a white space character.
inline std::string AccentedFieldLine(long k) {
  return "\t\xC3\x91" + std::to_string(k % 8) + "\xC3\xBA \xC3\xA7\xC3\xB1 `json:\"id\"`";
}

// A short field under an indent of six tabs, past the few that the trim takes inline.
inline std::string DeepIndentFieldLine(long k) {
  return "\t\t\t\t\t\tID" + std::to_string(k % 8) + " int";
}

// A 12-byte field under six tabs: a line of 16 bytes or more, past the few tabs that the trim
// takes a byte at a time.
inline std::string DeepIndentLongerFieldLine(long k) {
  return "\t\t\t\t\t\tName" + std::to_string(k % 8) + " string";
}

// Words parted by no-break spaces, which part no words: one word, and its tag.
inline std::string NoBreakSpaceSeparatedFieldLine(long k) {
  return "\tID" + std::to_string(k % 8) + "\xC2\xA0int\xC2\xA0`json:\"id\"`";
}

// 30 bytes, 31 with the LF: the typical field.
inline std::string ShortFieldLine(long k) { return TaggedFieldLine(k % 8); }

// Eight tag words.
inline std::string LongTagFieldLine(long k) {
  const std::string n = std::to_string(k % 8);
  return "\tUserName" + n + " string `json:\"user_name" + n +
         ",omitempty\" db:\"user_name\" xml:\"user_name\" yaml:\"user_name\" "
         "toml:\"user_name\" form:\"user_name\" query:\"user_name\" validate:\"required\"`";
}

inline std::string UntaggedFieldLine(long k) {
  return "\tField" + std::to_string(k % 8) + " int64";
}

// A brace pair on every line, which leaves the balance as it was.
inline std::string BracePairFieldLine(long k) {
  return "\tDone" + std::to_string(k % 8) + " chan struct{} `json:\"-\"`";
}

// A no-break space before 32,700 tabs, then the field: white space of two bytes, then a long run
// of ASCII.
inline std::string NoBreakSpaceThenTabsFieldLine(long) {
  return "\xC2\xA0" + std::string(32700, '\t') + "A int";
}

// The shortest field: a name of one letter, with no type and no tag.
inline std::string OneLetterFieldLine(long) { return "a"; }

// A tag of 65,000 spaces: 65,001 empty words.
inline std::string SpacesTagFieldLine(long) { return "\tA int `" + std::string(65000, ' ') + "`"; }

// Line k of a file that declares the struct Target with fields lines made by fieldLine, closes
// it and holds one line after it: StructFileLines(fields) lines. Where opens is false, the
// declaration has no brace and every line after it is a field: the struct never ends.
template <typename FieldLine>
std::string StructFileLine(long k, long fields, FieldLine fieldLine, bool opens = true) {
  if (k == 0) return opens ? "type Target struct {\n" : "type Target struct\n";
  if (k <= fields || !opens) return fieldLine(k - 1) + "\n";
  return k == fields + 1 ? "}\n" : "after\n";
}

inline long StructFileLines(long fields, bool opens = true) {
  return opens ? fields + 3 : fields + 1;
}

// The whole file of StructFileLine.
template <typename FieldLine>
std::string StructFile(long fields, FieldLine fieldLine, bool opens = true) {
  return Lines(StructFileLines(fields, opens),
               [&](long k) { return StructFileLine(k, fields, fieldLine, opens); });
}

// Lines that each declare Target in a comment: the first declares it, and those after it give
// no record and close nothing, so the struct never ends.
inline std::string DeclaringCommentLine(long k) {
  return "// type Target struct, note " + std::to_string(k) + "\n";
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

// Each line holds the two bytes that the dense pass looks for of each of Target, "type" and
// "struct" ("T..g", "ty", "s..u"), and two of the texts at most: every line is a candidate that
// only the check of its bytes turns down.
inline std::string EveryPairLine(long k) {
  return (k % 2 == 0 ? "x Target type sxxu " : "Txxg tyx struct ") + std::to_string(k) + "\n";
}

// Each line holds every pair of the first byte and another that "Target", "type" and "struct"
// each hold ("Targex Txxxxt" has T and each of a, r, g, e and t at its place), and two of the
// texts at most: whichever bytes the dense pass looks for, every line is a candidate that only the
// check of its bytes turns down.
inline std::string EveryPairOfEachTextLine(long k) {
  return (k % 2 == 0 ? "x Target type strucx sxxxxt " : "Targex Txxxxt typx txxe struct ") +
         std::to_string(k) + "\n";
}

// In every 2,048 lines, about a buffer, 64 lines that each hold two of the three texts, then
// code: a short stretch that brings on the pass for dense lines, and a long one after it that
// the jumps take again.
inline std::string DenseThenSparseLine(long k) {
  return k % 2048 < 64 ? TwoOfThreeLine(k) : CodeLikeLine(k);
}

// "type", "struct" and the first 20 bytes of a 21-byte name, twenty "a"s and a "b", on every
// line, never the whole name: each line is checked for the name whole.
inline std::string NearlyTheNameLine(long k) {
  return "type struct " + std::string(20, 'a') + "c " + std::to_string(k) + "\n";
}

// "type", "struct" and a run of 300 "a"s on every line: a name of a run of "a"s and a "b" is held
// by none, though its first 16 bytes are everywhere.
inline std::string TypeStructAndARunLine(long k) {
  return "type struct " + std::string(300, 'a') + " " + std::to_string(k) + "\n";
}

// The first and last bytes of the name "Zabcdefghijklmnq", the pair its filter looks for, 15
// bytes apart twice on every line, and never the name.
inline std::string CommonPairLine(long k) {
  std::string pair(16, 'x');
  pair.front() = 'Z';
  pair.back() = 'q';
  return pair + pair + " " + std::to_string(k) + "\n";
}

// Each line holds "type" or "struct", in turn, and so a one-letter name that is a letter of
// them ("t", "e") or a tail of one ("ruct") stands on every line or every other.
inline std::string TypeOrStructLine(long k) {
  return "\tvalue" + std::to_string(k) + (k % 2 == 0 ? " type\n" : " struct\n");
}

// Target's first letter twice on every line, never the name.
inline std::string FirstLetterEverywhereLine(long) { return "Total Type X\n"; }

// The name "a" on every line, and neither "type" nor "struct".
inline std::string NameALine(long k) { return "\tvalue" + std::to_string(k) + " = a\n"; }

// "type" on every line, and no "struct": the name "type" stands on each.
inline std::string NameTypeLine(long k) { return "\tkind" + std::to_string(k) + " type\n"; }

// length bytes of run, then last: lines at every place of which a long name of the run's letter
// but for its last byte nearly stands.
inline std::string RunThenLine(std::size_t length, char run, char last) {
  return std::string(length, run) + last + "\n";
}

// A run of length bytes of Target's first letter, then "type" or "struct" in turn.
inline std::string RunOfTheFirstLetterLine(long k, std::size_t length) {
  return std::string(length, 'T') + (k % 2 == 0 ? " type\n" : " struct\n");
}

}  // namespace testing_support
