#pragma once
// Text from content, settings or files on its way to a terminal (standard output, standard
// error, the log file): control characters would move the cursor, recolour or retitle the
// terminal or forge log lines, so they are written as escapes instead (ESC as "\x1b", U+009B as
// "\u009b"). Tabs stay; everything else passes unchanged.
#include <string>
#include <string_view>

namespace platform {

// keepNewlines: a value that spans lines (the `log` automation path) keeps them.
std::string TerminalSafe(std::string_view text, bool keepNewlines = false);
// Whether TerminalSafe would change the text.
bool NeedsTerminalEscape(std::string_view text, bool keepNewlines = false);

}  // namespace platform
