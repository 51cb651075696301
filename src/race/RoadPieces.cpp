/*
 * Keeps road pieces in two lists, parked and laid, and picks the next one for the front of the
 * road. Park fills the first list ahead of time. Lay clears out dead handles, looks for a match
 * among the laid pieces, then the parked ones, and instantiates only if both fail. Its pick goes
 * to the end of the laid list, and the template index decides which pieces can stand in for each
 * other.
 */
#include "race/RoadPieces.h"

#include "platform/core/Scene.h"
#include "vehicle/CarHelp.h"

namespace game {

void RoadPieces::Park(platform::Runtime& runtime, platform::Scene& scene,
                      const std::vector<platform::Handle<platform::SceneObject>>& templates,
                      int perTemplate, platform::SceneObject* road) {
  if (perTemplate <= 0) return;
  platform::SceneObject& holder = scene.CreateObject("Road Pieces Parked");
  // Switched off before the pieces are made, so they are created under an inactive parent.
  holder.SetActive(false);
  holder_ = &holder;
  // An upper limit, as templates that are gone get skipped below: 3 templates with 4 pieces each
  // reserve room for 12.
  const size_t count = templates.size() * static_cast<size_t>(perTemplate);
  parked_.reserve(parked_.size() + count);
  laid_.reserve(laid_.size() + count);
  holder.ReserveChildren(count);
  if (road != nullptr) road->ReserveChildren(road->children().size() + count);
  for (size_t t = 0; t < templates.size(); ++t) {
    const platform::SceneObject* piece = templates[t].Get();
    // Skipping leaves the other indices alone, so t still matches the templateIndex given to Lay.
    if (piece == nullptr) continue;
    for (int i = 0; i < perTemplate; ++i)
      parked_.push_back({&runtime.Instantiate(*piece, &holder), t});
  }
}

platform::SceneObject* RoadPieces::Take(std::vector<Piece>& list, size_t i) {
  platform::SceneObject* o = list[i].object.Get();
  // Erasing in place keeps the rest in order, which the back-to-front order of laid_ needs;
  // swapping with the last entry would break it.
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  return o;
}

platform::SceneObject& RoadPieces::Lay(platform::Runtime& runtime, size_t templateIndex,
                                       const platform::SceneObject& piece,
                                       platform::SceneObject* parent,
                                       const platform::Transform* rearCar, float keptBehind) {
  // Pieces gone some other way leave the lists.
  std::erase_if(laid_, [](const Piece& p) { return !p.object.IsSet(); });
  std::erase_if(parked_, [](const Piece& p) { return !p.object.IsSet(); });

  platform::SceneObject* chosen = nullptr;
  if (rearCar != nullptr) {
    for (size_t i = 0; i < laid_.size() && chosen == nullptr; ++i) {
      if (laid_[i].templateIndex != templateIndex) continue;
      const float d = CarHelp::Distance(*rearCar, laid_[i].object->transform().position());
      // Distances behind the car are negative: with keptBehind 50, a piece at -60 is taken and one
      // at -50 stays.
      if (d < -keptBehind) chosen = Take(laid_, i);
    }
  }
  for (size_t i = 0; i < parked_.size() && chosen == nullptr; ++i) {
    if (parked_[i].templateIndex != templateIndex) continue;
    chosen = Take(parked_, i);
    chosen->SetParent(parent, false);  // out of the inactive holder: it comes alive
  }
  if (chosen == nullptr) chosen = &runtime.Instantiate(piece, parent);
  // A reused piece was removed by Take, so it is listed once, now as the newest.
  laid_.push_back({chosen, templateIndex});
  return *chosen;
}

}  // namespace game
