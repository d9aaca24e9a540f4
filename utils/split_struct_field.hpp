// The split of one struct line into a field name, a type and the words of its backtick tag.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "types/field.hpp"
#include "utils/trim_white_space.hpp"
#include "vectors/word.hpp"

namespace utils {

namespace split_struct_field {

inline constexpr char kBacktick = '`';
inline constexpr char kSpace = ' ';

struct HeadWords {
  std::string_view name;
  std::string_view type;
  std::size_t count = 0;
  // Where the words were left: at the tag's backtick, before it, or at the end.
  const char* rest;
};

inline const char* SkipSpaces(const char* at, const char* end) {
  while (at != end && *at == kSpace) ++at;
  return at;
}

// The marks of the bytes of word that may end a word of the head; the lowest is one that does.
inline std::uint64_t WordEnds(std::uint64_t word) {
  return vectors::MaybeEqualBytes(word, vectors::Repeated(kSpace)) |
         vectors::MaybeEqualBytes(word, vectors::Repeated(kBacktick));
}

// A word of the head ends at a space, or where the head does, at the tag's backtick. Eight bytes
// a step, most words ending in the first; the last few in the eight that end the field, which
// starts at first, the bytes before at shifted out.
[[gnu::always_inline]] inline const char* SkipWord(const char* first, const char* at,
                                                   const char* end) {
  constexpr std::ptrdiff_t kWord = sizeof(std::uint64_t);
  for (; end - at >= kWord; at += kWord) {
    if (const std::uint64_t ends = WordEnds(vectors::LoadWord(at))) {
      return at + vectors::FirstMark(ends);
    }
  }
  if (at == end) return at;
  if (end - first >= kWord) {
    const std::uint64_t ends =
        WordEnds(vectors::LoadWord(end - kWord) >> (8 * (kWord - (end - at))));
    return ends != 0 ? at + vectors::FirstMark(ends) : end;
  }
  while (at != end && *at != kSpace && *at != kBacktick) ++at;
  return at;
}

// A word starts with no space: most start and end with bytes that start and end no white space
// character, whatever their letters, and need no trim; the others take the whole trim at once.
[[gnu::always_inline]] inline std::string_view TrimWordEnds(std::string_view word) {
  if (HasNoWhiteSpaceAtEnds(word)) return word;
  return TrimWhiteSpaceAtEnds(word);
}

// Takes the next word of the head into word, if there is one, and gives where it ends. Inline:
// called apart, it cost more in saved registers than it did in work.
[[gnu::always_inline]] inline const char* TakeWord(const char* first, const char* at,
                                                   const char* end, std::string_view& word,
                                                   std::size_t& count) {
  at = SkipSpaces(at, end);
  if (at == end || *at == kBacktick) return at;
  const char* const wordEnd = SkipWord(first, at, end);
  word = TrimWordEnds(std::string_view(at, static_cast<std::size_t>(wordEnd - at)));
  ++count;
  return wordEnd;
}

// In the head a run of spaces is one separator, so aligned columns keep their type. Only the
// first two words are kept, each with white space trimmed from its ends: a tab, say, is no
// separator but goes where it ends a word. The head is read up to the tag or the second word's
// end, rather than searched for the backtick first: a field's words are a few bytes long, and a
// call to memchr took longer than they do.
inline HeadWords FirstTwoHeadWords(const char* first, const char* end) {
  HeadWords words;
  const char* at = TakeWord(first, first, end, words.name, words.count);
  if (words.count == 1) at = TakeWord(first, at, end, words.type, words.count);
  words.rest = SkipSpaces(at, end);
  return words;
}

// The tag from its backtick to the end, or nothing where there is no backtick.
inline std::string_view Tag(const char* at, const char* end) {
  if (at != end && *at != kBacktick) {
    at = static_cast<const char*>(std::memchr(at, kBacktick, static_cast<std::size_t>(end - at)));
    if (at == nullptr) return {};
  }
  return {at, static_cast<std::size_t>(end - at)};
}

inline bool IsComment(std::string_view line) {
  return line.starts_with("//") || line.starts_with("/*");
}

// The struct's own line, and a brace that opens or closes it or a struct nested in it.
inline bool DeclaresNoField(std::string_view firstWord) {
  return firstWord == "type" || firstWord.starts_with('}') || firstWord.starts_with('{');
}

}  // namespace split_struct_field

// line is one line of the struct as read; white space is trimmed from its ends here. Lines that
// declare no field (blank, comments, the struct's own "type" line, lines that start with a brace)
// give no record. The record's texts are views into line.
// Inline, and always so: the scan splits every line of the struct, and the call, its saved
// registers and its record passed through memory took 6 % of the work on short fields.
[[gnu::always_inline]] inline std::optional<types::Field> SplitStructField(std::string_view line) {
  // The one trim of the line. The head and the tag need none of their own: white space at the
  // head's end either ends a word, which is trimmed, or stands after a space as a word of its
  // own, which trims to nothing as a missing word would; the tag starts with its backtick and
  // ends where the line does.
  const std::string_view field = TrimWhiteSpace(line);
  if (split_struct_field::IsComment(field)) return std::nullopt;

  const char* const end = field.data() + field.size();
  const split_struct_field::HeadWords data =
      split_struct_field::FirstTwoHeadWords(field.data(), end);
  if (data.count == 0 || split_struct_field::DeclaresNoField(data.name)) return std::nullopt;

  // The tag's words are its runs between spaces: the tag as it stands holds them all.
  return types::Field{data.name, data.type, split_struct_field::Tag(data.rest, end)};
}

}  // namespace utils
