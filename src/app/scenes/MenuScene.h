#pragma once
// The menu scene "Menu": the screen holder "UI Manager" with every element of
// the menu pages (the settings page with its sound settings and one
// graphics-quality button per engine quality level), "Click Sound", the garage
// floor with the car spawn point, the menu cameras, the hint overlay "Info",
// the rewarded-advert component and the menu controller with the content's
// tables.
#include "app/content/GameContent.h"
#include "platform/core/Scene.h"

namespace app {

void AssembleMenuScene(platform::Scene& scene, const GameContent& content);

}  // namespace app
