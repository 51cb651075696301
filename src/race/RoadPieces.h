#pragma once
// The generated road's pieces. The road is laid ahead of the leading car for as long as the
// race runs, so pieces are taken from behind: a piece that lies far enough behind both cars
// is moved to the front instead of a new one being made, and the set of pieces stays bounded
// however far the cars drive. Pieces made before the race (parked, inactive) serve first, so
// laying the road while the cars run makes nothing new.
#include <cstddef>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace game {

class RoadPieces {
 public:
  // Makes `perTemplate` pieces of every template, parked under an inactive object, and room
  // for them below road, the object the laid pieces hang under.
  void Park(platform::Runtime& runtime, platform::Scene& scene,
            const std::vector<platform::Handle<platform::SceneObject>>& templates, int perTemplate,
            platform::SceneObject* road);

  // A piece of the template at templateIndex for the front of the road, below `parent`: one
  // lying more than keptBehind behind rearCar (the car further from the finish; nullptr
  // before the cars exist), else a parked one, else a new instance of `piece`. The caller
  // places it.
  platform::SceneObject& Lay(platform::Runtime& runtime, size_t templateIndex,
                             const platform::SceneObject& piece, platform::SceneObject* parent,
                             const platform::Transform* rearCar, float keptBehind);

  // Pieces on the road (made by Lay), and parked ones still unused.
  size_t laidCount() const { return laid_.size(); }
  size_t parkedCount() const { return parked_.size(); }

 private:
  struct Piece {
    platform::Handle<platform::SceneObject> object;
    size_t templateIndex = 0;
  };
  // A piece taken out of list at i.
  static platform::SceneObject* Take(std::vector<Piece>& list, size_t i);

  std::vector<Piece> laid_;  // furthest back first
  std::vector<Piece> parked_;
  platform::Handle<platform::SceneObject> holder_;
};

}  // namespace game
