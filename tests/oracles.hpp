// The rules in their plainest form, written once for the tests and fuzz targets that check the
// fast code against them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/read/declaration_search.hpp"
#include "cmd/read/line_reader.hpp"
#include "utils/decode_utf8.hpp"
#include "utils/is_white_space.hpp"

namespace testing_support {

// The LF-ended lines ahead of the first line, LF-ended or the unfinished last one, that holds
// every one of texts, or all of them where none does, and their bytes.
inline cmd::LinesBefore PlainLinesBeforeDeclaration(std::string_view bytes,
                                                    const cmd::DeclarationTexts& texts) {
  std::size_t count = 0;
  for (std::size_t start = 0;; start = bytes.find('\n', start) + 1, ++count) {
    const std::size_t lf = bytes.find('\n', start);
    const std::string_view line =
        bytes.substr(start, lf == std::string_view::npos ? lf : lf - start);
    const bool holds = std::all_of(texts.begin(), texts.end(), [line](std::string_view text) {
      return line.find(text) != std::string_view::npos;
    });
    if (holds || lf == std::string_view::npos) return {count, start, holds};
  }
}

struct PlainLine {
  std::string text;
  std::string raw;  // as in the file, with its CR
  bool hasLf;
};

struct PlainLines {
  std::vector<PlainLine> lines;
  std::optional<cmd::Reason> failure;
};

// The lines of a file as the reader gives them: split at LF, one CR before it dropped, and each
// with its LF in at most the reader's buffer. Where readFails, the read after the last byte fails
// with EIO.
inline PlainLines SplitPlainly(std::string_view file, bool readFails) {
  PlainLines plain;
  std::size_t start = 0;
  while (start < file.size()) {
    const std::size_t lf = file.find('\n', start);
    const std::size_t end = lf == std::string_view::npos ? file.size() : lf;
    if (end - start > cmd::LineReader::kLongestLine) {
      plain.failure = cmd::Reason{cmd::LineTooLong{}};
      return plain;
    }
    std::string raw(file.substr(start, end - start));
    std::string text = raw;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    plain.lines.push_back({text, raw, lf != std::string_view::npos});
    start = end + 1;
  }
  if (readFails) plain.failure = cmd::Reason{cmd::Error{EIO}};
  return plain;
}

// The text without the white space characters at its ends, decoded from the front, where a byte
// that is no part of a valid character stands alone and is no white space.
inline std::string_view PlainTrim(std::string_view text) {
  std::size_t first = text.size();
  std::size_t last = 0;
  for (std::size_t at = 0; at < text.size();) {
    const utils::Utf8Char c = utils::DecodeUtf8(text.substr(at));
    const bool valid = c.status == utils::Utf8Char::Status::Valid;
    const std::size_t length = valid ? c.length : 1;
    if (!valid || !utils::IsWhiteSpace(c.codePoint)) {
      first = std::min(first, at);
      last = at + length;
    }
    at += length;
  }
  return first < last ? text.substr(first, last - first) : std::string_view();
}

// Whether the text ends in a white space character: the last one to three bytes decode, whole
// and valid, as one.
inline bool PlainEndsWithWhiteSpace(std::string_view text) {
  for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
    const utils::Utf8Char c = utils::DecodeUtf8(text.substr(text.size() - length));
    if (c.status == utils::Utf8Char::Status::Valid && c.length == length &&
        utils::IsWhiteSpace(c.codePoint)) {
      return true;
    }
  }
  return false;
}

}  // namespace testing_support
