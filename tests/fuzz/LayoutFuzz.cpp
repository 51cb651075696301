// interface.json: any text becomes a layout (with warnings), applied to the menu's screens.
#include "FuzzTarget.h"
#include "app/scenes/InterfaceBuilder.h"
#include "app/scenes/InterfaceLayout.h"
#include "platform/core/Runtime.h"
#include "platform/json/JsonDocument.h"
#include "ui/UIManager.h"

DRAGRACE_FUZZ_TARGET(layout) {
  std::vector<std::string> warnings;
  app::InterfaceLayout layout;
  try {
    layout = app::InterfaceLayout::FromJson(
        platform::JsonDocument::Parse(input, "interface.json").root(), warnings);
  } catch (const platform::JsonError&) {
    return;
  }
  platform::Runtime runtime;
  runtime.log().SetEchoToStderr(false);
  runtime.AddScene("menu", [](platform::Scene&) {});
  runtime.LoadSceneNow(0);
  platform::SceneObject& holder = runtime.activeScene().CreateObject("UI Manager");
  auto& ui = holder.AddComponent<game::UIManager>();
  app::InterfaceBuilder().Build(holder, ui);
  layout.Apply(holder, warnings);
}
