#pragma once
// The share sheet as this desktop build has it: the shared text goes to the clipboard (from
// where the player pastes it wherever they like) and into the log.
#include <string>
#include <string_view>

namespace platform {

class Clipboard;
class Log;

class ShareSheet {
 public:
  ShareSheet(Clipboard& clipboard, Log& log) : clipboard_(&clipboard), log_(log) {}

  void SetClipboard(Clipboard& clipboard) { clipboard_ = &clipboard; }
  // False when the clipboard refused the text.
  bool Share(std::string_view text, std::string_view subject);

  int shareCount() const { return shareCount_; }
  const std::string& lastText() const { return lastText_; }
  const std::string& lastSubject() const { return lastSubject_; }

 private:
  Clipboard* clipboard_;
  Log& log_;
  int shareCount_ = 0;
  std::string lastText_;
  std::string lastSubject_;
};

}  // namespace platform
