#pragma once
// The race controller's companion on the same scene object; the controller points it back
// at itself on creation, so scene content can reach the race through it.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

class GameManager;

class EventsManager : public platform::ComponentOf<EventsManager> {
 public:
  static constexpr std::string_view kTypeName = "EventsManager";

  EventsManager();
  EventsManager(const EventsManager&);
  ~EventsManager() override;

  platform::Handle<GameManager> gameManager;

  void Describe(platform::Fields f) override;
};

}  // namespace game
