#pragma once
// What the car loaders read through a car's race controller: the data asset of the race. The
// race controller implements it, so progress need not know the race.
namespace game {

class GameAssets;

class RaceAssets {
 public:
  virtual ~RaceAssets() = default;
  virtual GameAssets* RaceGameAssets() const = 0;
};

}  // namespace game
