/*
 * Resets the bar's image to an empty fill whenever the component is enabled, and loads scene
 * kMenuScene when told to.
 */
#include "services/LoadingBar.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace game {

void LoadingBar::OnEnable() {
  rectComponent = object().GetComponent<platform::RectTransform>();
  imageComp = object().GetComponent<platform::Image>();
  if (imageComp) imageComp->SetFillAmount(0);
}

void LoadingBar::StartNextScene() { runtime().LoadScene(kMenuScene); }

}  // namespace game
