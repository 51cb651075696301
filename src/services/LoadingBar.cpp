#include "services/LoadingBar.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace game {

void LoadingBar::OnEnable() {
  if (firstEnableDone_) return;
  firstEnableDone_ = true;
  rectComponent = object().GetComponent<platform::RectTransform>();
  imageComp = object().GetComponent<platform::Image>();
  if (platform::Image* image = imageComp.Get()) image->SetFillAmount(0);
}

void LoadingBar::StartNextScene() { runtime().LoadScene(kMenuSceneIndex); }

}  // namespace game
