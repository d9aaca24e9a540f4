#include "cmd/input.hpp"

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "cmd/read/kind_of_source.hpp"
#include "utils/decode_utf8.hpp"
#include "utils/is_white_space.hpp"
#include "vectors/word.hpp"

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

// Decodes the input one character at a time, asking for a byte only when the character in hand
// needs it to be complete, or, reading ahead, for as many as the buffer has room for.
class CharacterReader {
 public:
  CharacterReader(const cmd::ReadSome& readSome, std::uint64_t maxCharacters, bool readAhead)
      : readSome_(readSome),
        charactersLeft_(maxCharacters),
        capacity_(readAhead ? kBlock : kLongestSequence),
        buffer_(std::make_unique_for_overwrite<char[]>(capacity_)),
        readAhead_(readAhead) {}

  // The error of the read that failed, once Next has given a Failed character.
  cmd::Error Failure() const { return failure_; }

  // The bytes read after the character given last.
  std::size_t Unread() const { return end_ - next_ - taken_; }

  Character Next() {
    if (charactersLeft_ == 0) return kEndOfInput;
    Drop();
    for (;;) {
      if (next_ == end_ && !ended_) {
        if (!ReadMore()) return kFailedRead;
        continue;
      }
      // One byte a character, as decoding would find, without the call.
      if (next_ < end_ && IsAscii(buffer_[next_])) {
        --charactersLeft_;
        taken_ = 1;
        return {Character::Kind::Char,
                utils::IsWhiteSpace(static_cast<unsigned char>(buffer_[next_])),
                std::string_view(buffer_.get() + next_, 1)};
      }
      const utils::Utf8Char decoded = utils::DecodeUtf8(Pending());
      if (decoded.status == utils::Utf8Char::Status::Truncated && !ended_) {
        if (!ReadMore()) return kFailedRead;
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
              std::string_view(buffer_.get() + next_, decoded.length)};
    }
  }

  // The characters read after the one given last, up to the first that is white space or not
  // ASCII, taken as a run: a character a call took 150 instructions a byte of a long name.
  std::string_view AsciiRun() {
    Drop();
    const char* const run = buffer_.get() + next_;
    const std::size_t most =
        static_cast<std::size_t>(std::min<std::uint64_t>(end_ - next_, charactersLeft_));
    std::size_t size = 0;
    while (size + sizeof(std::uint64_t) <= most && AllVisibleAscii(run + size)) {
      size += sizeof(std::uint64_t);
    }
    while (size < most && IsAsciiOfAWord(run[size])) ++size;
    next_ += size;
    charactersLeft_ -= size;
    return {run, size};
  }

 private:
  static constexpr std::size_t kLongestSequence = 4;
  static constexpr std::size_t kBlock = std::size_t{64} * 1024;

  static bool IsAscii(char byte) { return static_cast<unsigned char>(byte) < 0x80; }

  static bool IsAsciiOfAWord(char byte) {
    return IsAscii(byte) && !utils::IsWhiteSpace(static_cast<unsigned char>(byte));
  }

  // Whether each of the eight bytes at at is above the space and ASCII, which a word takes on
  // sight: those below are looked at a byte at a time. A byte below '!' borrows into its top
  // bit, which the word's own clears: the first such byte is always marked.
  static bool AllVisibleAscii(const char* at) {
    const std::uint64_t word = vectors::LoadWord(at);
    const std::uint64_t belowBang = (word - vectors::Repeated('!')) & ~word;
    return ((word | belowBang) & vectors::kTopBits) == 0;
  }

  std::string_view Pending() const { return {buffer_.get() + next_, end_ - next_}; }

  // Passes the bytes of the character given last.
  void Drop() {
    next_ += taken_;
    taken_ = 0;
  }

  // False on a failed read; the end of input only marks the input as ended. The bytes of the
  // unfinished character, three at most, move to the buffer's start first.
  bool ReadMore() {
    for (std::size_t k = next_; k < end_; ++k) buffer_[k - next_] = buffer_[k];
    end_ -= next_;
    next_ = 0;
    const std::size_t wanted = readAhead_ ? capacity_ - end_ : 1;
    const cmd::Result<std::size_t> count = readSome_(buffer_.get() + end_, wanted);
    if (!count.Ok()) {
      failure_ = count.Error();
      return false;
    }
    end_ += count.Value();
    ended_ = count.Value() == 0;
    return true;
  }

  const cmd::ReadSome& readSome_;
  std::uint64_t charactersLeft_;
  std::size_t capacity_;
  std::unique_ptr<char[]> buffer_;
  bool readAhead_;
  // The bytes from next_ to end_ are read and not yet given; the character given last is the
  // first taken_ of them.
  std::size_t next_ = 0;
  std::size_t end_ = 0;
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
    if (const std::string_view run = characters.AsciiRun(); !run.empty()) word.append(run);
    next = characters.Next();
  }
  return next.kind;
}

cmd::Result<Answers> ReadAnswers(CharacterReader& characters) {
  Answers answers;
  Character::Kind ended = ReadWord(characters, answers.structName);
  if (ended == Character::Kind::Char) ended = ReadWord(characters, answers.path);
  if (ended == Character::Kind::Failed) return characters.Failure();
  return answers;
}

cmd::Result<std::size_t> ReadStandardInput(char* buffer, std::size_t size) {
  return cmd::Read(STDIN_FILENO, buffer, size);
}

}  // namespace

cmd::Result<Answers> Input(const cmd::ReadSome& readSome, std::uint64_t maxCharacters) {
  CharacterReader characters(readSome, maxCharacters, false);
  return ReadAnswers(characters);
}

cmd::Result<Answers> InputReadingAhead(const cmd::ReadSome& readSome, std::size_t& unread,
                                       std::uint64_t maxCharacters) {
  CharacterReader characters(readSome, maxCharacters, true);
  cmd::Result<Answers> answers = ReadAnswers(characters);
  unread = characters.Unread();
  return answers;
}

// A regular file is read a block at a time, and its offset set back over the bytes read ahead
// once the answers are in: the next reader finds it where a byte-a-read reading would have left
// it. A 32 KiB name took 32,768 reads, and 30 ms of the system's time.
cmd::Result<Answers> Input() {
  const cmd::ReadSome readSome = ReadStandardInput;
  if (cmd::KindOfSource(STDIN_FILENO) != cmd::Source::RegularFile) return Input(readSome);
  std::size_t unread = 0;
  cmd::Result<Answers> answers = InputReadingAhead(readSome, unread);
  if (unread == 0) return answers;
  // After a failed read, a failed seek is dropped: the first failure is the one reported.
  if (const cmd::Result<cmd::Done> given = cmd::SeekBack(STDIN_FILENO, unread);
      !given.Ok() && answers.Ok()) {
    return given.Error();
  }
  return answers;
}

}  // namespace input
