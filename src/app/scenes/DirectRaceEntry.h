#pragma once
// Enters a race straight from the command line (--race MODE --car INDEX): once the splash
// scene has handed over to the menu, the progress is read from the game-data file, the given
// car of the content's car list is selected and its numbers stored as the garage would store
// them, and the race scene of the mode is loaded. It happens once per run; leaving the race
// returns to the menu as usual.
#include <memory>

#include "app/content/GameContent.h"
#include "platform/core/Runtime.h"

namespace app {

class DirectRaceEntry final : public platform::RuntimeModule {
 public:
  DirectRaceEntry(std::shared_ptr<const GameContent> content, int mode, int carIndex);

  void SceneLoaded(platform::Runtime& runtime, platform::Scene& scene) override;

 private:
  void Enter(platform::Runtime& runtime);

  std::shared_ptr<const GameContent> content_;
  int mode_;
  int carIndex_;
  bool done_ = false;
};

}  // namespace app
