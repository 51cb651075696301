/*
 * Gives scene content a described handle to the race controller, which GameManager::OnCreate fills
 * in.
 */
#include "race/EventsManager.h"

#include "race/GameManager.h"

namespace game {

EventsManager::EventsManager() = default;
EventsManager::EventsManager(const EventsManager&) = default;
EventsManager::~EventsManager() = default;

void EventsManager::Describe(platform::Fields f) { f("gameManager", gameManager); }

}  // namespace game
