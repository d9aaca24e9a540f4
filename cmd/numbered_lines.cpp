#include "cmd/numbered_lines.hpp"

namespace cmd {

// The last line without LF, whose end the buffer holds only once the reading has ended, is left
// to be examined alone.
void NumberedLines::SkipToLineHolding(const DeclarationTexts& texts) {
  // The pending bytes after a search start at the unfinished line it left, and a read adds to
  // them.
  Unfinished learnt;
  for (;;) {
    const LinesBefore before = LinesBeforeDeclaration(reader_.Pending(), texts, learnt);
    reader_.PassOver(before.size);
    EchoLineNumbers(out_, number_, before.count);
    if (before.found || !reader_.ReadMore()) return;
    learnt = before.unfinished;
  }
}

}  // namespace cmd
