// The whole scan over arbitrary file contents and struct names, run in this process: the echoed
// numbers, the records and the listing are checked against a plain line-by-line scan.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/line_reader.hpp"
#include "cmd/output.hpp"
#include "cmd/scan_struct.hpp"
#include "cmd/write_listing.hpp"
#include "utils/contains_many.hpp"
#include "utils/split_struct_field.hpp"
#include "utils/trim_white_space.hpp"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

cmd::LineReader ReaderOver(std::string_view file, std::size_t& offset, std::size_t chunk) {
  return cmd::LineReader([file, &offset, chunk](char* buffer, std::size_t room) -> ssize_t {
    const std::size_t count = std::min({room, chunk, file.size() - offset});
    std::memcpy(buffer, file.data() + offset, count);
    offset += count;
    return static_cast<ssize_t>(count);
  });
}

struct Plain {
  std::size_t echoed = 0;
  std::vector<types::Field> fields;
};

// Every line tested, none skipped: the rules as they read.
Plain ScanPlainly(std::string_view file, std::string_view structName) {
  std::size_t offset = 0;
  cmd::LineReader scanner = ReaderOver(file, offset, 4096);
  const std::array<std::string_view, 3> declaration = {structName, "type", "struct"};
  Plain plain;
  bool structFound = false;
  bool braceSeen = false;
  std::int64_t bracketsCount = 0;
  while (const auto line = scanner.Next()) {
    if (structFound && braceSeen && bracketsCount <= 0) break;
    ++plain.echoed;
    if (utils::ContainsMany(*line, declaration)) structFound = true;
    if (!structFound) continue;
    const auto opened = std::count(line->begin(), line->end(), '{');
    bracketsCount += opened - std::count(line->begin(), line->end(), '}');
    braceSeen = braceSeen || opened > 0;
    if (auto field = utils::SplitStructField(utils::TrimWhiteSpace(*line))) {
      plain.fields.push_back(std::move(*field));
    }
  }
  return plain;
}

std::string ReadBack(int fd) {
  std::string written(static_cast<std::size_t>(lseek(fd, 0, SEEK_CUR)), '\0');
  Require(pread(fd, written.data(), written.size(), 0) == static_cast<ssize_t>(written.size()));
  return written;
}

}  // namespace

// Layout: the read size (1 byte), the name's length (1 byte), the name, then the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t chunk = std::size_t{bytes[0]} * 64 + 1;
  const std::size_t nameSize = std::min<std::size_t>(bytes[1] % 16, size - 2);
  const std::string_view structName(reinterpret_cast<const char*>(bytes) + 2, nameSize);
  const std::string_view file(structName.data() + nameSize, size - 2 - nameSize);

  const int fd = memfd_create("scan", 0);
  Require(fd >= 0);
  std::vector<types::Field> fields;
  {
    cmd::Output out(fd);
    std::size_t offset = 0;
    cmd::LineReader scanner = ReaderOver(file, offset, chunk);
    fields = cmd::ScanStruct(scanner, out, structName);
    const std::size_t numbersEnd = static_cast<std::size_t>(lseek(fd, 0, SEEK_CUR));
    cmd::WriteListing(out, fields);
    out.Flush();
    const std::string written = ReadBack(fd);
    // Consecutive numbers from 1, then one listing line.
    const Plain plain = ScanPlainly(file, structName);
    std::string numbers;
    for (std::size_t k = 1; k <= plain.echoed; ++k) numbers += std::to_string(k) + "\n";
    Require(written.starts_with(numbers));
    Require(numbersEnd <= numbers.size());
    Require(fields == plain.fields);
    const std::string_view listing = std::string_view(written).substr(numbers.size());
    Require(listing.starts_with('[') && listing.ends_with("]\n"));
  }
  close(fd);
  return 0;
}
