#include "utils/split_struct_field.hpp"

#include <string>
#include <vector>

#include "utils/trim_white_space.hpp"

namespace utils {

namespace {

constexpr char kBacktick = '`';
constexpr char kSpace = ' ';

// The tag is split at every space, so adjacent spaces leave empty words.
std::vector<std::string> SplitTag(std::string_view tag) {
  std::vector<std::string> words;
  for (;;) {
    const std::size_t space = tag.find(kSpace);
    words.emplace_back(tag.substr(0, space));
    if (space == std::string_view::npos) return words;
    tag.remove_prefix(space + 1);
  }
}

// In the head a run of spaces is one separator, so aligned columns keep their type.
// Only the first two words are kept.
std::vector<std::string_view> FirstTwoHeadWords(std::string_view head) {
  std::vector<std::string_view> words;
  while (words.size() < 2) {
    const std::size_t start = head.find_first_not_of(kSpace);
    if (start == std::string_view::npos) break;
    head.remove_prefix(start);
    const std::size_t end = head.find(kSpace);
    words.push_back(TrimWhiteSpace(head.substr(0, end)));
    head.remove_prefix(end == std::string_view::npos ? head.size() : end);
  }
  return words;
}

bool IsComment(std::string_view line) { return line.starts_with("//") || line.starts_with("/*"); }

// The struct's own line, and a brace that opens or closes it or a struct nested in it.
bool DeclaresNoField(std::string_view firstWord) {
  return firstWord == "type" || firstWord.starts_with('}') || firstWord.starts_with('{');
}

}  // namespace

std::optional<types::Field> SplitStructField(std::string_view field) {
  if (IsComment(field)) return std::nullopt;

  const std::size_t startBacktip = field.find(kBacktick);
  const std::vector<std::string_view> data =
      FirstTwoHeadWords(TrimWhiteSpace(field.substr(0, startBacktip)));
  if (data.empty() || DeclaresNoField(data[0])) return std::nullopt;

  types::Field record{
      std::string(data[0]), data.size() > 1 ? std::string(data[1]) : std::string(), {}};
  if (startBacktip != std::string_view::npos) {
    record.Medatada = SplitTag(TrimWhiteSpace(field.substr(startBacktip)));
  }
  return record;
}

}  // namespace utils
