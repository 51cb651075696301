#pragma once
// The game controllers, through SDL's game-controller API: each one is opened when it is
// plugged in (or found at start) and closed when it is pulled out, and its buttons and
// triggers come out as the key map's controller buttons ("PadA", "PadRT", ...), so a
// controller does what the keys do. A controller pulled out with buttons held lets go of them.
#include <cstdint>
#include <string_view>
#include <vector>

// SDL's own declarations, so that this header (and its tests) need not see SDL's headers.
union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace platform {

class InputSink;

class GameControllers {
 public:
  GameControllers() = default;
  ~GameControllers();
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;

  // Starts SDL's controller support; false (with SDL's reason in error) when it cannot.
  bool Start(std::string& error);
  // A controller event turned into keys; false when e is no controller event.
  bool Handle(const SDL_Event& e, InputSink& sink);
  size_t count() const { return pads_.size(); }

  // The key map's name of a controller button; empty for one the game does not use.
  static std::string_view ButtonName(int button);
  // A trigger counts as pressed above kPressAt and as released again below kReleaseAt.
  static constexpr int kPressAt = 16000;
  static constexpr int kReleaseAt = 8000;

 private:
  struct Pad {
    int32_t id = -1;  // SDL's instance id
    SDL_GameController* controller = nullptr;
    bool leftTrigger = false;
    bool rightTrigger = false;
    std::vector<std::string_view> held;
  };

  Pad* Find(int32_t id);
  void Added(int deviceIndex);
  void Removed(int32_t id, InputSink& sink);
  static void Send(Pad& pad, std::string_view name, bool down, InputSink& sink);
  static void Trigger(Pad& pad, bool& pressed, std::string_view name, int value, InputSink& sink);

  std::vector<Pad> pads_;
  bool started_ = false;
};

}  // namespace platform
