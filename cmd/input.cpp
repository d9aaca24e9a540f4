#include "cmd/input.hpp"

#include <unistd.h>

#include <string_view>

#include "cmd/read_retrying.hpp"
#include "utils/decode_utf8.hpp"
#include "utils/is_white_space.hpp"

namespace input {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

struct Character {
  enum class Kind { Char, End, Failed } kind;
  bool whiteSpace = false;
  // The character's bytes as they go into a word.
  std::string_view bytes;
};

constexpr Character kEndOfInput = {Character::Kind::End, false, {}};
constexpr Character kFailedRead = {Character::Kind::Failed, false, {}};

// Decodes the input one character at a time, asking for a byte only when the character
// in hand needs it to be complete.
class CharacterReader {
 public:
  CharacterReader(const ReadByte& readByte, std::uint64_t maxCharacters)
      : readByte_(readByte), charactersLeft_(maxCharacters) {}

  Character Next() {
    if (charactersLeft_ == 0) return kEndOfInput;
    Drop();
    for (;;) {
      const utils::Utf8Char decoded = utils::DecodeUtf8(Pending());
      if (decoded.status == utils::Utf8Char::Status::Truncated && !ended_) {
        if (!ReadOne()) return kFailedRead;
        continue;
      }
      if (decoded.length == 0) return kEndOfInput;
      --charactersLeft_;
      if (decoded.status != utils::Utf8Char::Status::Valid) {
        // Each byte of a broken or unfinished sequence stands for one character of its own.
        taken_ = 1;
        return {Character::Kind::Char, false, kReplacementCharacter};
      }
      taken_ = decoded.length;
      return {Character::Kind::Char, utils::IsWhiteSpace(decoded.codePoint),
              std::string_view(pending_, decoded.length)};
    }
  }

 private:
  std::string_view Pending() const { return {pending_, size_}; }

  // Removes the bytes of the character given last.
  void Drop() {
    for (std::size_t k = taken_; k < size_; ++k) pending_[k - taken_] = pending_[k];
    size_ -= taken_;
    taken_ = 0;
  }

  // False on a failed read; the end of input only marks the input as ended.
  bool ReadOne() {
    const int byte = readByte_();
    if (byte == kFailed) return false;
    if (byte == kEnd) {
      ended_ = true;
    } else {
      pending_[size_++] = static_cast<char>(byte);
    }
    return true;
  }

  const ReadByte& readByte_;
  std::uint64_t charactersLeft_;
  // The longest sequence is four bytes.
  char pending_[4] = {};
  std::size_t size_ = 0;
  std::size_t taken_ = 0;
  bool ended_ = false;
};

// Skips white space, then takes characters up to the next white space or the end of input.
// False when no word could be read: the input ended first, or a read failed.
bool ReadWord(CharacterReader& characters, std::string& word) {
  Character next = characters.Next();
  while (next.kind == Character::Kind::Char && next.whiteSpace) next = characters.Next();
  if (next.kind != Character::Kind::Char) return false;
  while (next.kind == Character::Kind::Char && !next.whiteSpace) {
    word.append(next.bytes);
    next = characters.Next();
  }
  if (next.kind == Character::Kind::Failed) {
    word.clear();
    return false;
  }
  return true;
}

int ReadStandardInputByte() {
  char byte = 0;
  const ssize_t count = cmd::ReadRetrying(STDIN_FILENO, &byte, 1);
  if (count == 0) return kEnd;
  if (count < 0) return kFailed;
  return static_cast<unsigned char>(byte);
}

}  // namespace

Answers Input(const ReadByte& readByte, std::uint64_t maxCharacters) {
  CharacterReader characters(readByte, maxCharacters);
  Answers answers;
  if (ReadWord(characters, answers.structName)) ReadWord(characters, answers.path);
  return answers;
}

Answers Input() { return Input(ReadStandardInputByte); }

}  // namespace input
