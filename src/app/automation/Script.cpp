/*
 * Turns script text into a list of commands, checking each line's form before anything runs.
 * ParseScript cuts the text into lines, SplitWords cuts a line into words, and the first word
 * picks the branch that checks the word count and converts the rest. A fault throws ScriptError
 * with its line number, so the caller gets the whole list or none of it. Paths are checked for
 * spelling here; whether they lead anywhere shows when they are read.
 */
#include "app/automation/Script.h"

#include <charconv>
#include <cmath>

#include "app/automation/Paths.h"
#include "platform/ui/KeyMap.h"

namespace app {

namespace {

// In seconds, for an until line that gives no time-out.
constexpr double kDefaultUntilTimeout = 120.0;

// from_chars stops at the first character it cannot use, so "5s" is caught by comparing the end
// pointer. It also accepts "inf" and "nan", which isfinite refuses. A leading '+' is not accepted.
double ParseSeconds(const std::string& word, int line, std::string_view what) {
  double v = 0;
  auto r = std::from_chars(word.data(), word.data() + word.size(), v);
  if (r.ec != std::errc() || r.ptr != word.data() + word.size() || !std::isfinite(v) || v < 0)
    throw ScriptError(line,
                      std::string(what) + " must be a number of seconds, not \"" + word + "\"");
  // The limit itself is allowed: 86400 passes.
  if (v > kMaxScriptSeconds)
    throw ScriptError(line, std::string(what) + " of " + word + " seconds is more than " +
                                std::to_string(static_cast<long long>(kMaxScriptSeconds)) +
                                " (one day of game time)");
  return v;
}

// The counts include the command's own name, so "wait SECONDS" is 2 to 2.
void NeedWords(const std::vector<std::string>& w, size_t min, size_t max, int line,
               std::string_view form) {
  if (w.size() < min || w.size() > max)
    throw ScriptError(line, "expected \"" + std::string(form) + "\"");
}

// Gives the path back as written; aliases are expanded when it is read.
std::string CheckedPath(const std::string& path, int line) {
  std::string why;
  if (!IsKnownPath(path, why)) throw ScriptError(line, why);
  return path;
}

}  // namespace

std::optional<CompareOp> ParseCompareOp(std::string_view t) {
  if (t == "==") return CompareOp::Equal;
  if (t == "!=") return CompareOp::NotEqual;
  if (t == "<") return CompareOp::Less;
  if (t == "<=") return CompareOp::LessEqual;
  if (t == ">") return CompareOp::Greater;
  if (t == ">=") return CompareOp::GreaterEqual;
  if (t == "contains") return CompareOp::Contains;
  return std::nullopt;
}

// The inverse of ParseCompareOp, used in messages. A new operator needs a line in both, and in
// Compare.
std::string_view CompareOpText(CompareOp op) {
  switch (op) {
    case CompareOp::Equal:
      return "==";
    case CompareOp::NotEqual:
      return "!=";
    case CompareOp::Less:
      return "<";
    case CompareOp::LessEqual:
      return "<=";
    case CompareOp::Greater:
      return ">";
    case CompareOp::GreaterEqual:
      return ">=";
    case CompareOp::Contains:
      return "contains";
  }
  return "?";
}

// Quotes may open in the middle of a word and do not end it: a"b c"d is the one word "ab cd". A
// pair of quotes with nothing inside gives an empty word, which is how a script compares with
// empty text.
std::vector<std::string> SplitWords(std::string_view text, int line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    std::string word;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
      if (text[i] == '"') {
        ++i;
        bool closed = false;
        while (i < text.size()) {
          // Other backslashes stay as they are: \n inside quotes is a backslash and an n. Outside
          // quotes a backslash is an ordinary character.
          if (text[i] == '\\' && i + 1 < text.size() &&
              (text[i + 1] == '"' || text[i + 1] == '\\')) {
            word += text[i + 1];
            i += 2;
          } else if (text[i] == '"') {
            ++i;
            closed = true;
            break;
          } else {
            word += text[i++];
          }
        }
        // ParseScript passes one line at a time, so a quoted value cannot run on to the next line.
        if (!closed) throw ScriptError(line, "a double quote is not closed");
      } else {
        word += text[i++];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

// Blank and comment lines are counted but give no command, so Command::line matches the line in
// the script file.
std::vector<Command> ParseScript(std::string_view text) {
  std::vector<Command> commands;
  int line = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    ++line;
    start = end + 1;
    // The '\r' lets files with CRLF line ends parse. A '#' starts a comment as the first character
    // of a line's content; later in the line it is part of a word.
    size_t first = raw.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || raw[first] == '#') {
      if (end == text.size()) break;
      continue;
    }
    std::vector<std::string> w = SplitWords(raw, line);
    Command c;
    c.line = line;
    // w has at least one word, since raw holds a character that is not blank.
    const std::string& name = w[0];
    if (name == "wait") {
      NeedWords(w, 2, 2, line, "wait SECONDS");
      c.kind = CommandKind::Wait;
      c.seconds = ParseSeconds(w[1], line, "wait");
    } else if (name == "frames") {
      NeedWords(w, 2, 2, line, "frames N");
      c.kind = CommandKind::Frames;
      auto r = std::from_chars(w[1].data(), w[1].data() + w[1].size(), c.frames);
      // "1.5" stops at the dot and is refused. 0 is accepted and runs no frame.
      if (r.ec != std::errc() || r.ptr != w[1].data() + w[1].size() || c.frames < 0)
        throw ScriptError(line, "frames must be a whole number, not \"" + w[1] + "\"");
      // The limit is 86400 * 60 = 5184000 frames.
      if (c.frames > kMaxScriptFrames)
        throw ScriptError(line, "frames " + w[1] + " is more than " +
                                    std::to_string(kMaxScriptFrames) +
                                    " (one day of frames at 60 a second)");
    } else if (name == "until" || name == "expect") {
      bool until = name == "until";
      if (until)
        NeedWords(w, 4, 5, line, "until PATH OP VALUE [SECONDS]");
      else
        NeedWords(w, 4, 4, line, "expect PATH OP VALUE");
      c.kind = until ? CommandKind::Until : CommandKind::Expect;
      c.path = CheckedPath(w[1], line);
      auto op = ParseCompareOp(w[2]);
      if (!op) throw ScriptError(line, "\"" + w[2] + "\" is not one of == != < <= > >= contains");
      c.op = *op;
      // Kept as text; Compare decides at run time whether both sides are numbers.
      c.value = w[3];
      // Set for expect too, which reads its path once and does not use it.
      c.seconds = kDefaultUntilTimeout;
      if (until && w.size() == 5) c.seconds = ParseSeconds(w[4], line, "the time-out");
    } else if (name == "click" || name == "press" || name == "release") {
      NeedWords(w, 2, 2, line, name + " PATH");
      c.kind = name == "click"   ? CommandKind::Click
               : name == "press" ? CommandKind::Press
                                 : CommandKind::Release;
      // The prefix test below looks at the path as written, so an alias outside those three roots
      // does not pass even if it leads to an element.
      c.path = CheckedPath(w[1], line);
      // The interface holder's elements, and those the game adds beside them (the time-slip
      // view, the player's settings).
      if (!c.path.starts_with("ui.") && !c.path.starts_with("slip.") &&
          !c.path.starts_with("settings."))
        throw ScriptError(line, name + " needs an interface element (a ui. path)");
    } else if (name == "key") {
      NeedWords(w, 3, 3, line, "key NAME down|up");
      c.kind = CommandKind::Key;
      if (!platform::KeyMap::IsKeyName(w[1]))
        throw ScriptError(line, "\"" + w[1] + "\" is not a key of the controls table");
      // The key's name travels in path, so it must not be put through CheckedPath.
      c.path = w[1];
      if (w[2] != "down" && w[2] != "up")
        throw ScriptError(line, "a key goes \"down\" or \"up\", not \"" + w[2] + "\"");
      c.down = w[2] == "down";
    } else if (name == "print") {
      NeedWords(w, 2, 2, line, "print PATH");
      c.kind = CommandKind::Print;
      c.path = CheckedPath(w[1], line);
    } else if (name == "app-pause" || name == "app-resume" || name == "quit") {
      NeedWords(w, 1, 1, line, name);
      c.kind = name == "quit"        ? CommandKind::Quit
               : name == "app-pause" ? CommandKind::AppPause
                                     : CommandKind::AppResume;
    } else if (name == "screenshot") {
      NeedWords(w, 2, 2, line, "screenshot FILE");
      c.kind = CommandKind::Screenshot;
      // A file name, not a value path, so any word is taken; a file that cannot be written shows
      // when the command runs.
      c.path = w[1];
    } else {
      throw ScriptError(line, "unknown command \"" + name + "\"");
    }
    commands.push_back(std::move(c));
    if (end == text.size()) break;
  }
  return commands;
}

}  // namespace app
