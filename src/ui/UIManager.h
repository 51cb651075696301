#pragma once
// The holder of every screen element of a scene. One per scene: the scene controller uses the
// one in the scene or places a copy of the "UI Manager" template.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "ui/InGameUI.h"
#include "ui/MenuPages.h"
#include "ui/MenuUI.h"

namespace game {

class UIManager : public platform::ComponentOf<UIManager> {
 public:
  static constexpr std::string_view kTypeName = "UIManager";
  using InGameUI = game::InGameUI;
  using MenuUI = game::MenuUI;

  // Out of line, as are the screens' own (InGameUI.cpp, MenuUI.cpp): their records are large,
  // and each scene assembler or test that places a holder would otherwise generate them again.
  UIManager();
  UIManager(const UIManager&);
  ~UIManager() override;

  // Index into inGameUI.gameUI.dashboards of the dashboard of the current race.
  int32_t currentDashboard = 0;
  int32_t previousDashboard = 0;
  int32_t currentMenuInGame = 0;
  // Described as "delete": the word is reserved in C++.
  bool delete_ = false;
  bool rename = false;
  bool renameError = false;
  std::string curName;
  bool setTachometerArrowRange = false;
  bool setSpeedometerArrowRange = false;
  bool setNitrometerArrowRange = false;
  bool setPerfectStartRange = false;
  bool setPerfectShiftRange = false;
  std::vector<UIHelp::MenuPages> currentMenusInGame;
  UIHelp::MenuPages currentMenuPage = UIHelp::MenuPages::MainMenu;
  UIHelp::MenuPages previousMenuPage = UIHelp::MenuPages::MainMenu;
  std::vector<platform::Handle<platform::SceneObject>> hierarchy;
  // Click sound of the race buttons: the audio source on the object named "Click Sound".
  platform::Handle<platform::AudioSource> clickSound;
  InGameUI inGameUI;
  MenuUI menuUI;

  // Hide every race screen, or every menu screen, before showing the one wanted.
  void HideAllInGameUI();
  void HideAllMenuUI();

  void Describe(platform::Fields f) override;
  void OnCreate() override;
};

}  // namespace game
