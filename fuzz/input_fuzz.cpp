// Arbitrary standard input through the reading of the answers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cmd/input.hpp"
#include "utils/decode_utf8.hpp"
#include "utils/is_white_space.hpp"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// Valid UTF-8 throughout, with no white space character in it.
void CheckWord(std::string_view word) {
  while (!word.empty()) {
    const utils::Utf8Char c = utils::DecodeUtf8(word);
    Require(c.status == utils::Utf8Char::Status::Valid && !utils::IsWhiteSpace(c.codePoint));
    word.remove_prefix(c.length);
  }
}

bool EndsWithWhiteSpace(std::string_view text) {
  for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
    const utils::Utf8Char c = utils::DecodeUtf8(text.substr(text.size() - length));
    if (c.status == utils::Utf8Char::Status::Valid && c.length == length &&
        utils::IsWhiteSpace(c.codePoint)) {
      return true;
    }
  }
  return false;
}

struct Reading {
  input::Answers answers;
  std::size_t taken = 0;
};

Reading Read(std::string_view data, std::size_t failAt) {
  Reading reading;
  reading.answers = input::Input([&]() -> int {
    if (reading.taken == failAt) return input::kFailed;
    if (reading.taken == data.size()) return input::kEnd;
    return static_cast<unsigned char>(data[reading.taken++]);
  });
  return reading;
}

}  // namespace

// The first byte, when it is below 64, names the byte whose read fails.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t failAt = bytes[0] < 64 ? bytes[0] : std::string_view::npos;
  const std::string_view data(reinterpret_cast<const char*>(bytes) + 1, size - 1);

  const Reading reading = Read(data, failAt);
  CheckWord(reading.answers.structName);
  CheckWord(reading.answers.path);
  Require(reading.answers.structName.empty() ? reading.answers.path.empty() : true);
  if (failAt != std::string_view::npos) return 0;

  // Nothing after the character that ends the second word is taken ...
  const std::string_view taken = data.substr(0, reading.taken);
  Require(reading.taken == data.size() || EndsWithWhiteSpace(taken));
  if (!reading.answers.path.empty() && reading.taken < data.size()) {
    // ... and the bytes taken alone give the same answers.
    const Reading again = Read(taken, std::string_view::npos);
    Require(again.answers.structName == reading.answers.structName);
    Require(again.answers.path == reading.answers.path);
    Require(again.taken == taken.size());
  }
  return 0;
}
