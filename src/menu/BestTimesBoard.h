#pragma once
// The player's best times in the menu: the garage shows the shown car's best finish in each
// gearbox mode, once, under the car. Read from the data folder when the menu starts (a race
// in between ends the menu scene).
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/LanguageListener.h"
#include "platform/ui/Text.h"
#include "progress/BestTimes.h"

namespace game {

class MainMenuManager;

class BestTimesBoard : public platform::ComponentOf<BestTimesBoard> {
 public:
  static constexpr std::string_view kTypeName = "BestTimesBoard";

  platform::Handle<MainMenuManager> menu;
  platform::Handle<platform::Text> garageText;
  BestTimes times;

  void Describe(platform::Fields f) override;
  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

  void ShowGarage();

 private:
  std::string shownCar_;
  platform::LanguageListener languageListener_;
};

}  // namespace game
