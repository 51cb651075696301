#pragma once
// The system clipboard. The desktop backend puts the text on the window system's clipboard;
// headless runs keep it in memory.
#include <string>
#include <string_view>

namespace platform {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // False when the text could not be placed.
  virtual bool SetText(std::string_view text) = 0;
  virtual std::string GetText() const = 0;
};

class MemoryClipboard : public Clipboard {
 public:
  bool SetText(std::string_view text) override {
    text_ = text;
    return true;
  }
  std::string GetText() const override { return text_; }

 private:
  std::string text_;
};

}  // namespace platform
