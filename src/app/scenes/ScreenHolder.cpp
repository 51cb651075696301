/*
 * Creates the interface holder on its own node, has the interface builder fill it with elements,
 * and fits two of its screens to the safe area, in that order.
 */
#include "app/scenes/ScreenHolder.h"

#include "app/scenes/InterfaceBuilder.h"
#include "app/scenes/SettingsPage.h"
#include "audio_text/SoundManager.h"
#include "platform/core/Scene.h"
#include "ui/ControlsMenu.h"
#include "ui/SafeAreaAdjust.h"
#include "ui/UIManager.h"

namespace app {

game::UIManager& AddScreenHolder(platform::Scene& scene) {
  return scene.CreateObject("UI Manager").AddComponent<game::UIManager>();
}

std::vector<std::string> BuildScreens(game::UIManager& ui,
                                      std::span<const std::string_view> hiddenAtStart) {
  // Sizes the quality and language button lists from the device and the content; Build needs the
  // entries in place to make their elements.
  PrepareSettingsPage(ui, ui.object().scene().runtime());
  InterfaceBuilder builder;
  builder.Register<game::SoundManager>();
  builder.Register<game::ControlsMenu>();
  for (std::string_view path : hiddenAtStart) builder.StartHidden(std::string(path));
  builder.Build(ui.object(), ui);
  return builder.unbuilt();
}

void KeepScreensInSafeArea(platform::SceneObject& holderNode) {
  // A screen not found under the holder is skipped silently, so calling this before the screens
  // exist does nothing.
  for (const char* screen : {"inGameUI", "menuUI"})
    if (platform::SceneObject* node = holderNode.FindChild(screen))
      node->AddComponent<game::SafeAreaAdjust>();
}

}  // namespace app
