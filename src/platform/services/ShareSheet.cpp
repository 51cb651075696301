/*
 * Copies shared text to the clipboard and logs the outcome. The count and the last text and
 * subject are updated before the clipboard is tried, so a refused share is recorded too.
 */
#include "platform/services/ShareSheet.h"

#include "platform/core/Log.h"
#include "platform/services/Clipboard.h"

namespace platform {

bool ShareSheet::Share(std::string_view text, std::string_view subject) {
  ++shareCount_;
  lastText_ = text;
  lastSubject_ = subject;
  const bool copied = clipboard_->SetText(text);
  if (copied) {
    log_.Info("Shared \"" + lastSubject_ + "\" (the text is on the clipboard): " + lastText_);
  } else {
    log_.Warning("Sharing \"" + lastSubject_ + "\": the clipboard refused the text: " + lastText_);
  }
  return copied;
}

}  // namespace platform
