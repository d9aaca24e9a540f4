// Arbitrary standard input through the reading of the answers.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmd/input.hpp"
#include "fuzz/require.hpp"
#include "tests/oracles.hpp"
#include "tests/scripted_reader.hpp"
#include "utils/decode_utf8.hpp"
#include "utils/is_white_space.hpp"

using fuzzing::Require;

namespace {

// Valid UTF-8 throughout, with no white space character in it.
void CheckWord(std::string_view word) {
  while (!word.empty()) {
    const utils::Utf8Char c = utils::DecodeUtf8(word);
    Require(c.status == utils::Utf8Char::Status::Valid && !utils::IsWhiteSpace(c.codePoint));
    word.remove_prefix(c.length);
  }
}

struct Reading {
  cmd::Result<input::Answers> answers;
  std::size_t taken;
  std::vector<testing_support::ScriptedReader::Read> reads;
};

Reading Read(std::string_view data, std::optional<std::size_t> failAt) {
  testing_support::ScriptedReader source{std::string(data)};
  if (failAt) source.FailAt(*failAt, EIO);
  cmd::Result<input::Answers> answers = input::Input(source.Source());
  return {std::move(answers), source.Offset(), source.Reads()};
}

}  // namespace

// The first byte, when it is below 64, names the byte whose read fails.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view data(reinterpret_cast<const char*>(bytes) + 1, size - 1);

  const Reading reading = Read(data, std::nullopt);
  Require(reading.answers.Ok());
  const input::Answers& answers = reading.answers.Value();
  CheckWord(answers.structName);
  CheckWord(answers.path);
  Require(answers.structName.empty() ? answers.path.empty() : true);

  // Nothing after the character that ends the second word is taken ...
  const std::string_view taken = data.substr(0, reading.taken);
  Require(reading.taken == data.size() || testing_support::PlainEndsWithWhiteSpace(taken));
  if (!answers.path.empty() && reading.taken < data.size()) {
    // ... and the bytes taken alone give the same answers.
    const Reading again = Read(taken, std::nullopt);
    Require(again.answers.Ok() && again.answers.Value().structName == answers.structName);
    Require(again.answers.Value().path == answers.path);
    Require(again.taken == taken.size());
  }

  // Read ahead, in reads of a size the first byte names, the answers are the same, and the bytes
  // read past them are those after the ones taken.
  const std::size_t readSize = bytes[0] % 2 == 0 ? bytes[0] % 17 + 1 : std::size_t{1} << 16;
  testing_support::ScriptedReader ahead{std::string(data), readSize};
  std::size_t unread = 0;
  const cmd::Result<input::Answers> aheadAnswers = input::InputReadingAhead(ahead.Source(), unread);
  Require(aheadAnswers.Ok() && aheadAnswers.Value().structName == answers.structName);
  Require(aheadAnswers.Value().path == answers.path);
  Require(ahead.Offset() - unread == reading.taken);

  // A read that fails among the bytes taken is the answers' failure; one after them is never made.
  if (bytes[0] < 64) {
    // Past the input, the read after its last byte fails.
    const std::size_t failAt = std::min<std::size_t>(bytes[0], data.size());
    const Reading failing = Read(data, failAt);
    const bool met = std::any_of(reading.reads.begin(), reading.reads.end(),
                                 [&](const auto& read) { return read.offset == failAt; });
    Require(failing.answers.Ok() != met);
    if (!met) {
      Require(failing.answers.Value().structName == answers.structName);
      Require(failing.answers.Value().path == answers.path);
    }
  }
  return 0;
}
