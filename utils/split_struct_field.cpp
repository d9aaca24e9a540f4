#include "utils/split_struct_field.hpp"

#include "utils/trim_white_space.hpp"

namespace utils {

namespace {

constexpr char kBacktick = '`';
constexpr char kSpace = ' ';

struct HeadWords {
  std::string_view name;
  std::string_view type;
  std::size_t count = 0;
};

// The bytes from at up to the first that is (or, where is is false, is not) a space, or end.
// A loop rather than memchr: the words of a head are a few bytes long, and a call took longer.
const char* SkipWhile(const char* at, const char* end, bool isSpace) {
  while (at != end && (*at == kSpace) == isSpace) ++at;
  return at;
}

// In the head a run of spaces is one separator, so aligned columns keep their type. Only the
// first two words are kept, each with white space trimmed from its ends: a tab, say, is no
// separator but goes where it ends a word.
HeadWords FirstTwoHeadWords(std::string_view head) {
  HeadWords words;
  const char* at = head.data();
  const char* const end = at + head.size();
  for (std::string_view* word : {&words.name, &words.type}) {
    at = SkipWhile(at, end, true);
    if (at == end) break;
    const char* const wordEnd = SkipWhile(at, end, false);
    *word = TrimWhiteSpace(std::string_view(at, static_cast<std::size_t>(wordEnd - at)));
    ++words.count;
    at = wordEnd;
  }
  return words;
}

bool IsComment(std::string_view line) { return line.starts_with("//") || line.starts_with("/*"); }

// The struct's own line, and a brace that opens or closes it or a struct nested in it.
bool DeclaresNoField(std::string_view firstWord) {
  return firstWord == "type" || firstWord.starts_with('}') || firstWord.starts_with('{');
}

}  // namespace

std::optional<types::Field> SplitStructField(std::string_view line) {
  // The one trim of the line. The head and the tag need none of their own: white space at the
  // head's end either ends a word, which is trimmed, or stands after a space as a word of its
  // own, which trims to nothing as a missing word would; the tag starts with its backtick and
  // ends where the line does.
  const std::string_view field = TrimWhiteSpace(line);
  if (IsComment(field)) return std::nullopt;

  const std::size_t startBacktick = field.find(kBacktick);
  const HeadWords data = FirstTwoHeadWords(field.substr(0, startBacktick));
  if (data.count == 0 || DeclaresNoField(data.name)) return std::nullopt;

  // The tag's words are its runs between spaces: the tag as it stands holds them all.
  const std::string_view tag =
      startBacktick == std::string_view::npos ? std::string_view() : field.substr(startBacktick);
  return types::Field{data.name, data.type, tag};
}

}  // namespace utils
