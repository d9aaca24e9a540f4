// Arbitrary bytes and texts through the declaration search, each build of it that the CPU
// runs, checked against the plain search. The input's first two NUL bytes end the first two
// texts, the name and a second one; the byte after them cuts that many bytes off the view's end,
// which must not be read, and the third text is "struct". The bytes are searched as they stand,
// and repeated to 8 KiB or more, so that lines that hold the texts come often enough to bring on
// the pass for dense lines; and cut at a third and two thirds, each cut's unfinished line then
// searched with what the search of the bytes before the cut learnt of it, as after a read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cmd/read/declaration_search.hpp"
#include "cmd/read/declaration_searches.hpp"
#include "fuzz/require.hpp"
#include "tests/oracles.hpp"

namespace {

void RequireSameLines(const cmd::LinesBefore& got, const cmd::LinesBefore& expected) {
  fuzzing::Require(got.count == expected.count && got.size == expected.size &&
                   got.found == expected.found);
}

void RequireLikeThePlainSearch(std::string_view bytes, const cmd::DeclarationTexts& texts) {
  const cmd::LinesBefore expected = testing_support::PlainLinesBeforeDeclaration(bytes, texts);
  for (const cmd::SearchBuild& build : cmd::SearchesThisCpuRuns()) {
    RequireSameLines(build.search(bytes, texts, {}), expected);
  }
}

void RequireTakenUpLikeAfresh(std::string_view bytes, const cmd::DeclarationTexts& texts) {
  for (const std::size_t cut : {bytes.size() / 3, bytes.size() * 2 / 3}) {
    for (const cmd::SearchBuild& build : cmd::SearchesThisCpuRuns()) {
      const cmd::LinesBefore first = build.search(bytes.substr(0, cut), texts, {});
      if (first.found) continue;
      const std::string_view rest = bytes.substr(first.size);
      RequireSameLines(build.search(rest, texts, first.unfinished), build.search(rest, texts, {}));
    }
  }
}

std::string RepeatedTo8KiB(std::string_view bytes) {
  std::string repeated;
  while (repeated.size() < 8192) repeated += bytes;
  return repeated;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);
  const std::size_t nameEnd = data.find('\0');
  if (nameEnd == std::string_view::npos) return 0;
  const std::size_t secondEnd = data.find('\0', nameEnd + 1);
  if (secondEnd == std::string_view::npos || secondEnd + 1 == data.size()) return 0;
  const cmd::DeclarationTexts texts = {data.substr(0, nameEnd),
                                       data.substr(nameEnd + 1, secondEnd - nameEnd - 1), "struct"};
  const std::string_view rest = data.substr(secondEnd + 2);
  const std::size_t cut =
      std::min<std::size_t>(static_cast<unsigned char>(data[secondEnd + 1]), rest.size());
  const std::string_view view = rest.substr(0, rest.size() - cut);
  RequireLikeThePlainSearch(view, texts);
  RequireTakenUpLikeAfresh(view, texts);
  if (view.find('\n') != std::string_view::npos) {
    const std::string repeated = RepeatedTo8KiB(view);
    RequireLikeThePlainSearch(repeated, texts);
    RequireTakenUpLikeAfresh(repeated, texts);
  }
  return 0;
}
