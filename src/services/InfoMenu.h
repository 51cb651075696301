#pragma once
// What the first-run hint overlay reads from the menu controller of its scene: whether a page
// other than the main page has been opened, and whether the progress has a selected car. The
// menu controller implements it, so the hint need not know the menu.
namespace game {

class InfoMenu {
 public:
  virtual ~InfoMenu() = default;
  virtual bool OpenAnyMenu() const = 0;
  // The progress is loaded and its selectedCar is -1.
  virtual bool NoCarSelected() const = 0;
};

}  // namespace game
