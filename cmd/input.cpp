#include "cmd/input.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "cmd/read/kind_of_source.hpp"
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
  CharacterReader(const cmd::ReadSome& readSome, std::uint64_t maxCharacters)
      : readSome_(readSome), charactersLeft_(maxCharacters) {}

  // The error of the read that failed, once Next has given a Failed character.
  cmd::Error Failure() const { return failure_; }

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
    const cmd::Result<std::size_t> count = readSome_(pending_ + size_, 1);
    if (!count.Ok()) {
      failure_ = count.Error();
      return false;
    }
    size_ += count.Value();
    ended_ = count.Value() == 0;
    return true;
  }

  const cmd::ReadSome& readSome_;
  std::uint64_t charactersLeft_;
  // The longest sequence is four bytes.
  char pending_[4] = {};
  std::size_t size_ = 0;
  std::size_t taken_ = 0;
  bool ended_ = false;
  cmd::Error failure_{};
};

// Skips white space, then takes characters up to the next white space or the end of input.
// Gives how the word ended: at a character (white space), at the end of input, or at a failure.
Character::Kind ReadWord(CharacterReader& characters, std::string& word) {
  Character next = characters.Next();
  while (next.kind == Character::Kind::Char && next.whiteSpace) next = characters.Next();
  while (next.kind == Character::Kind::Char && !next.whiteSpace) {
    word.append(next.bytes);
    next = characters.Next();
  }
  return next.kind;
}

// Standard input, one byte a read, so that nothing after the answers is taken from it. A regular
// file is read a block at a time instead, and its offset set back over the bytes read ahead once
// the answers are in: the next reader finds it where a byte-a-read reading would have left it.
// A 32 KiB name took 32,768 reads, and 30 ms of the system's time.
class StandardInput {
 public:
  StandardInput() {
    if (cmd::KindOfSource(STDIN_FILENO) == cmd::Source::RegularFile) {
      block_ = std::make_unique_for_overwrite<char[]>(kBlock);
    }
  }

  cmd::Result<std::size_t> Read(char* buffer, std::size_t size) {
    if (!block_) return cmd::Read(STDIN_FILENO, buffer, size);
    if (next_ == end_) {
      const cmd::Result<std::size_t> count = cmd::Read(STDIN_FILENO, block_.get(), kBlock);
      if (!count.Ok() || count.Value() == 0) return count;
      next_ = 0;
      end_ = count.Value();
    }
    const std::size_t count = std::min(size, end_ - next_);
    std::memcpy(buffer, block_.get() + next_, count);
    next_ += count;
    return count;
  }

  cmd::Result<cmd::Done> GiveBackUnread() {
    if (next_ == end_) return cmd::Done{};
    return cmd::SeekBack(STDIN_FILENO, end_ - next_);
  }

 private:
  static constexpr std::size_t kBlock = std::size_t{64} * 1024;

  std::unique_ptr<char[]> block_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
};

}  // namespace

cmd::Result<Answers> Input(const cmd::ReadSome& readSome, std::uint64_t maxCharacters) {
  CharacterReader characters(readSome, maxCharacters);
  Answers answers;
  Character::Kind ended = ReadWord(characters, answers.structName);
  if (ended == Character::Kind::Char) ended = ReadWord(characters, answers.path);
  if (ended == Character::Kind::Failed) return characters.Failure();
  return answers;
}

cmd::Result<Answers> Input() {
  StandardInput in;
  cmd::Result<Answers> answers =
      Input([&in](char* buffer, std::size_t size) { return in.Read(buffer, size); });
  // After a failed read, a failed seek is dropped: the first failure is the one reported.
  if (const cmd::Result<cmd::Done> given = in.GiveBackUnread(); !given.Ok() && answers.Ok()) {
    return given.Error();
  }
  return answers;
}

}  // namespace input
