#pragma once
// Shares a short text with the game's store page through the platform's share sheet, one
// share per burst of taps: after a share, taps are ignored until the game has the focus back
// (the sheet takes it on a phone) and no tap has come for kBurstSeconds (a desktop's share
// never takes the focus, and a double tap is one wish to share).
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"

namespace game {

class Sharing : public platform::ComponentOf<Sharing> {
 public:
  static constexpr std::string_view kTypeName = "Sharing";
  static constexpr std::string_view kShareButton = "Share Btn";
  static constexpr std::string_view kSubject = "Vellicor\n";
  static constexpr std::string_view kText = "Choose to be fast or last!";
  static constexpr std::string_view kChooserTitle = "Share your high score";
  static constexpr double kBurstSeconds = 0.5;  // unscaled time

  platform::Handle<platform::Button> shareButton;
  // The game has input focus until the platform says otherwise (the share sheet takes it).
  bool isFocus = true;
  bool isProcessing = false;

  void Describe(platform::Fields f) override {
    f("shareButton", shareButton)("isFocus", isFocus)("isProcessing", isProcessing);
  }
  void OnEnable() override;
  void OnAppFocus(bool focused) override { isFocus = focused; }

  // Starts a share unless one is under way or the tap belongs to the last share's burst.
  void ShareText();
  platform::Routine ShareTextInAnroid();

  // The text to share: the line, a line break and the store page when it is a plain web
  // address (anything else is left out).
  static std::string ShareMessage(std::string_view storePageUrl);

 private:
  bool bound_ = false;
  double lastTap_ = 0;
};

}  // namespace game
