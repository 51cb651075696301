#pragma once
// The first-run hint overlay of the menu scene: shown while no car is selected, for 7 s at
// most, and closed as soon as the player opens a page or an owned car is on display.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "services/InfoMenu.h"

namespace game {

class Info : public platform::ComponentOf<Info> {
 public:
  static constexpr std::string_view kTypeName = "Info";
  static constexpr float kShowSeconds = 7;

  platform::Handle<platform::SceneObject> mainCanvas;   // the hint overlay
  platform::Handle<platform::SceneObject> secondBoard;  // switched on with the overlay
  platform::Handle<InfoMenu> menuManager;               // the menu controller
  bool showMenu = false;
  bool canShowMenu = false;  // no car is selected yet

  Info();
  Info(const Info&);
  ~Info() override;

  void Describe(platform::Fields f) override;
  void OnStart() override;
  void OnFrame() override;

  // The overlay is due: the progress has no selected car.
  bool CanShowMenu() const;
  platform::Routine ShowInfoTimer();
};

}  // namespace game
