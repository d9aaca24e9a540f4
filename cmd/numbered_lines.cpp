#include "cmd/numbered_lines.hpp"

namespace cmd {

// The last line without LF, whose end the buffer holds only once the reading has ended, is left
// to be examined alone.
void NumberedLines::SkipToLineHolding(const DeclarationTexts& texts) {
  for (;;) {
    const LinesBefore before = LinesBeforeDeclaration(reader_.Pending(), texts);
    reader_.PassOver(before.size);
    EchoLineNumbers(out_, number_, before.count);
    if (before.found || !reader_.ReadMore()) return;
  }
}

}  // namespace cmd
