/*
 * Turns SDL controller events into named key presses and releases on an InputSink. Handle finds
 * the pad by its instance id, and button and trigger changes both go through Send, which keeps a
 * list of held names per pad. That list drops repeated changes and lets Removed release what an
 * unplugged pad still held. Start has to succeed before SDL delivers these events.
 */
#include "platform/backend/desktop/GameControllers.h"

#include <SDL.h>

#include <algorithm>

#include "platform/backend/Backend.h"

namespace platform {

// The controllers are closed while their subsystem is still running; it is quit only if Start had
// succeeded.
GameControllers::~GameControllers() {
  for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
  pads_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GameControllers::Start(std::string& error) {
  if (started_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    error = SDL_GetError();
    return false;
  }
  // Controllers plugged in already arrive as "added" events with the first poll.
  started_ = true;
  return true;
}

// The names are string literals, so the views kept in a pad's held list stay valid. A button
// without a name gives an empty view, which Handle ignores.
std::string_view GameControllers::ButtonName(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "PadA";
    case SDL_CONTROLLER_BUTTON_B:
      return "PadB";
    case SDL_CONTROLLER_BUTTON_X:
      return "PadX";
    case SDL_CONTROLLER_BUTTON_Y:
      return "PadY";
    case SDL_CONTROLLER_BUTTON_START:
      return "PadStart";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "PadBack";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "PadLB";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "PadRB";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "PadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "PadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "PadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "PadRight";
    default:
      return {};
  }
}

// The pointer goes into pads_, so adding or erasing a pad can invalidate it.
GameControllers::Pad* GameControllers::Find(int32_t id) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
  return it == pads_.end() ? nullptr : &*it;
}

// Takes a device index, which is good only for opening; later events carry the instance id, so
// that is what the pad is stored under.
void GameControllers::Added(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (Find(id) != nullptr) {  // reported twice (at start and by the add event)
    SDL_GameControllerClose(controller);
    return;
  }
  Pad pad;
  pad.id = id;
  pad.controller = controller;
  pads_.push_back(std::move(pad));
}

void GameControllers::Removed(int32_t id, InputSink& sink) {
  Pad* pad = Find(id);
  if (pad == nullptr) return;
  // What it held goes up, so no pedal stays pressed by a controller that is gone.
  for (std::string_view name : pad->held) sink.Key(name, false);
  SDL_GameControllerClose(pad->controller);
  std::erase_if(pads_, [id](const Pad& p) { return p.id == id; });
}

// Passes on only real changes: a press of a name already held, or a release of one not held, stops
// here. Past that check a release has surely found its entry, so the erase is valid.
void GameControllers::Send(Pad& pad, std::string_view name, bool down, InputSink& sink) {
  auto it = std::find(pad.held.begin(), pad.held.end(), name);
  if (down == (it != pad.held.end())) return;
  if (down) {
    pad.held.push_back(name);
  } else {
    pad.held.erase(it);
  }
  sink.Key(name, down);
}

// Makes a button of an analogue trigger. It goes down above kPressAt and up below kReleaseAt; a
// value equal to the limit changes nothing.
void GameControllers::Trigger(Pad& pad, bool& pressed, std::string_view name, int value,
                              InputSink& sink) {
  if (!pressed && value > kPressAt) {
    pressed = true;
    Send(pad, name, true, sink);
  } else if (pressed && value < kReleaseAt) {
    pressed = false;
    Send(pad, name, false, sink);
  }
}

// True means the event was a controller's, even if its pad is unknown or the button has no name;
// false leaves it to the caller.
bool GameControllers::Handle(const SDL_Event& e, InputSink& sink) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here which is a device index, while in the other events it is an instance id.
      Added(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Removed(e.cdevice.which, sink);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const std::string_view name = ButtonName(e.cbutton.button);
      if (Pad* pad = Find(e.cbutton.which); pad != nullptr && !name.empty())
        Send(*pad, name, e.type == SDL_CONTROLLERBUTTONDOWN, sink);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      Pad* pad = Find(e.caxis.which);
      if (pad == nullptr) return true;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        Trigger(*pad, pad->rightTrigger, "PadRT", e.caxis.value, sink);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
        Trigger(*pad, pad->leftTrigger, "PadLT", e.caxis.value, sink);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace platform
