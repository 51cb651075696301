/*
 * Fades a graphic's tint: CrossFadeTint sets the fade up, and a live graphic then passes itself to
 * the interface module, which steps it through AdvanceTint.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Runtime.h"
#include "platform/ui/UiModule.h"

namespace platform {

Color TintFade::Current() const {
  if (duration <= 0 || elapsed >= duration) return to;
  return LerpColor(from, to, elapsed / duration);
}

void Graphic::CrossFadeTint(Color target, float duration, bool instant) {
  if (instant || duration <= 0) {
    tint = {target, target, 0, 0};
    return;
  }
  if (tint.to == target) return;  // already heading there
  // Starting from the tint shown now avoids a jump: white to black, redirected halfway, goes on
  // from mid grey.
  tint = {tint.Current(), target, duration, 0};
  if (live()) JoinModules(runtime());
}

bool Graphic::AdvanceTint(float unscaledDeltaTime) {
  if (tint.elapsed < tint.duration) tint.elapsed += unscaledDeltaTime;
  return fading();
}

void Graphic::JoinModules(Runtime& runtime) {
  if (!fading()) return;
  if (auto* ui = runtime.module<UiModule>()) ui->StartFade(*this);
}

void Graphic::LeaveModules(Runtime& runtime) {
  if (auto* ui = runtime.module<UiModule>()) ui->StopFade(*this);
}

}  // namespace platform
