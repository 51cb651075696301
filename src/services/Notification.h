#pragma once
// The daily reminder: scheduled when the player leaves the game, removed when they return.
#include <chrono>
#include <string_view>

#include "platform/core/Component.h"

namespace game {

class Notification : public platform::ComponentOf<Notification> {
 public:
  static constexpr std::string_view kTypeName = "Notification";
  static constexpr std::string_view kChannelId = "channel_id";
  static constexpr std::string_view kChannelName = "Tovanek";
  static constexpr std::string_view kChannelDescription = "Generic notifications";
  static constexpr std::string_view kTitle = "Vellicor";
  static constexpr std::string_view kText = "Choose to be fast or last!";
  static constexpr std::string_view kSmallIcon = "icon_2";
  static constexpr std::string_view kLargeIcon = "icon_1";
  static constexpr std::chrono::hours kDay{24};

  void OnAppPause(bool pause) override;

 protected:
  // The moment the game goes to the background (the phone's clock).
  virtual std::chrono::system_clock::time_point Now() const;
};

}  // namespace game
