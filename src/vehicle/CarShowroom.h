#pragma once
// Marks the controller of a scene whose cars are display models (the menu's garage): a car
// that starts in such a scene neither drives nor sounds.
namespace game {

class CarShowroom {
 public:
  virtual ~CarShowroom() = default;
};

}  // namespace game
