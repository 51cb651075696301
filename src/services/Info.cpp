#include "services/Info.h"

#include "platform/core/Runtime.h"

namespace game {

Info::Info() = default;
Info::Info(const Info&) = default;
Info::~Info() = default;

void Info::Describe(platform::Fields f) {
  f("mainCanvas", mainCanvas)("secondBoard", secondBoard)("menuManager", menuManager)(
      "showMenu", showMenu)("canShowMenu", canShowMenu);
}

// At the first frame rather than on enable: the menu controller has loaded the progress by
// then, whatever the order of the scene's objects.
void Info::OnStart() {
  menuManager = runtime().FindComponent<InfoMenu>();
  canShowMenu = CanShowMenu();
  if (!menuManager) return;
  if (canShowMenu) {
    if (mainCanvas) mainCanvas->SetActive(true);
    if (secondBoard) secondBoard->SetActive(true);
    StartRoutine(ShowInfoTimer());
  } else if (mainCanvas) {
    mainCanvas->SetActive(false);
  }
}

void Info::OnFrame() {
  if (!menuManager || !menuManager->OpenAnyMenu()) return;
  if (!mainCanvas || !mainCanvas->activeSelf()) return;
  StopAllRoutines();
  mainCanvas->SetActive(false);
}

bool Info::CanShowMenu() const {
  const InfoMenu* menu = menuManager.Get();
  return menu != nullptr && menu->NoCarSelected();
}

platform::Routine Info::ShowInfoTimer() {
  co_await platform::WaitSeconds{kShowSeconds};
  if (mainCanvas) mainCanvas->SetActive(false);
}

}  // namespace game
