#pragma once
// The social SDK as this desktop build has it: a stand-in with initialisation, the
// app-activation report and the hide-and-show notice the game uses to stop its clock while
// the SDK's own screens cover it.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Event.h"

namespace platform {

class Log;

class SocialSdk {
 public:
  explicit SocialSdk(Log& log) : log_(log) {}

  // The application identifier from the account settings (never logged).
  void SetAppId(std::string_view appId) { appId_ = appId; }
  // For tests: the next initialisations fail.
  void SetInitialisationFails(bool fails) { initialisationFails_ = fails; }

  bool IsInitialised() const { return initialised_; }
  // Initialises and then calls onInitialised (whether or not it succeeded: the callback asks
  // IsInitialised). onHideGame is called with false when the SDK's screens cover the game
  // and with true when they leave it.
  void Initialise(std::function<void()> onInitialised, std::function<void(bool)> onHideGame);
  void ActivateApp();
  int activationReports() const { return activationReports_; }

  // The SDK's screens cover (false) or uncover (true) the game (tests, scripted runs).
  void SetGameShown(bool isGameShown);
  bool gameShown() const { return gameShown_; }
  Event<bool>& hideGame() { return hideGame_; }

 private:
  Log& log_;
  std::string appId_;
  bool initialised_ = false;
  bool initialisationFails_ = false;
  bool gameShown_ = true;
  int activationReports_ = 0;
  Event<bool> hideGame_;
};

}  // namespace platform
