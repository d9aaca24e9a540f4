#include "cmd/numbered_lines.hpp"

namespace cmd {

// The last line without LF, whose end the buffer holds only once the reading has ended, is left
// to be examined alone.
void NumberedLines::SkipToLineHolding(const DeclarationTexts& texts) {
  for (;;) {
    const LinesBefore before = LinesBeforeDeclaration(lines_.Pending(), texts);
    lines_.PassOver(before.size);
    EchoLineNumbers(out_, number_, before.count);
    if (before.found || !lines_.ReadMore()) return;
  }
}

}  // namespace cmd
