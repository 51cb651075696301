#pragma once
// The operations of the menu controller that the menu buttons call, and the click they play.
// The menu controller implements it, so the button wiring need not know the menu.
#include <string_view>

namespace platform {
class AudioSource;
}  // namespace platform

namespace game {

class MenuActions {
 public:
  virtual ~MenuActions() = default;

  // The click of the menu buttons; nullptr without one.
  virtual platform::AudioSource* ClickSound() const = 0;

  virtual void OpenMenu(std::string_view type) = 0;
  virtual void CloseApp() = 0;
  virtual void RateUs() = 0;
  virtual void ChangeCar(std::string_view type) = 0;
  virtual void ChooseUpgrade(std::string_view type, bool showMenu) = 0;
  virtual void BuyUpgrade() = 0;
  virtual void PlayManualLevel() = 0;
  virtual void PlayRoboticLevel() = 0;
  virtual void PlayAutomaticLevel() = 0;
  virtual void onNext() = 0;
  virtual void mapManualLevel() = 0;
  virtual void mapRoboticlLevel() = 0;
  virtual void mapAutomaticLevel() = 0;
  virtual void PrepareDemoVideos() = 0;
  virtual void PlayManualDemo() = 0;
  virtual void PlayRoboticDemo() = 0;
  virtual void PlayAutoDemo() = 0;
  virtual void CloseDemo(bool isWait) = 0;
  virtual void ShowRewardedAd() = 0;
};

}  // namespace game
