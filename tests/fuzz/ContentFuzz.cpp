// game.json: any text is read and checked or refused with a content fault, and the car
// templates of what is read are built.
#include "FuzzTarget.h"
#include "app/content/GameContent.h"
#include "app/scenes/VehicleTemplate.h"
#include "platform/core/Runtime.h"

DRAGRACE_FUZZ_TARGET(content) {
  try {
    app::GameContent content;
    app::ReadGameDocument(content, platform::JsonDocument::Parse(input, "game.json"));
    platform::Runtime runtime;
    runtime.log().SetEchoToStderr(false);
    std::vector<std::string> warnings;
    for (const auto* list : {&content.carVehicles, &content.opponentVehicles}) {
      for (const app::VehicleSource& car : *list)
        app::BuildVehicleTemplate(runtime, car.json, "game.json", car.path, warnings);
    }
  } catch (const platform::JsonError&) {
  }
}
