// The race controller between "both cars on the line" and "both cars driving": the countdown
// with its lights and the start-line camera, the engine rev before the start, the launch
// judgement at "go" and the launch ramp of each car.
#include <cmath>
#include <cstdlib>

#include "platform/audio/AudioSource.h"
#include "platform/view/Animator.h"
#include "platform/view/VirtualCamera.h"
#include "race/GameManager.h"
#include "race/RaceFormat.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"
#include "vehicle/CarHelp.h"
#include "vehicle/GameModes.h"
#include "vehicle/VehicleController.h"

namespace game {

namespace {
constexpr float kStartDelayAfterZero = 0.3f;
constexpr float kPopUpSeconds = 2.0f;
constexpr float kPerfectLaunchSpeed = 10.0f;
constexpr float kGoodLaunchSpeed = 6.0f;
constexpr float kOpponentNitroTimeoutAfterPerfectStart = 8.0f;
}  // namespace

// Only raises a flag. The next PreRaceFrame consumes it, so the setup runs inside the frame loop
// and not in the caller.
void GameManager::StartCountdown() { hasCountdownSoundStarted = true; }

// RaceFrame calls this on each frame until StartRace sets gameStarted, so the engines can already
// be revved before StartCountdown. Once startCounter is set, the timer grows by the frame time
// until the go delay is over.
void GameManager::PreRaceFrame() {
  UIHelp::GameUI* screen = RacingScreen();
  UIHelp::Dashboard* dashboard = CurrentDashboard();
  const float dt = runtime().time().deltaTime();

  // Hidden first, because StartRace may run further down in this same call and must leave the
  // dashboard visible.
  if (dashboard != nullptr) UIHelp::SwitchNode(dashboard->mainObject, false);
  if (screen != nullptr) {
    UIHelp::SwitchNode(screen->dashboard2, true);
    UIHelp::SwitchNode(screen->pauseButton, false);
  }

  // One-time setup. The flag is cleared at the end of the block, while startCounter stays set and
  // keeps the count running on later frames.
  if (hasCountdownSoundStarted) {
    startCounter = true;
    // The go text is looked up once, so the countdown frames do not build strings.
    goText_ = Localized("go");
    goText_ += "!";
    if (virtualCamera3) virtualCamera3->SetBool("CA1", true);
    StartRoutine(StopAnim());
    if (SoundOn() && screen != nullptr && screen->countDownSound) screen->countDownSound->Play();
    hasCountdownSoundStarted = false;
  }

  if (startCounter) {
    currentTimerValue += dt;
    // The fraction of countdownValue is dropped, so 3.9 counts down from 3. The result goes below
    // zero during the go delay.
    const float remaining = std::trunc(countdownValue) - currentTimerValue;
    const bool manual = GameModes::selectedMode == GameModes::MANUAL;
    // Entered on several frames in a row, from zero down to -0.3 s, so the steps here must bear
    // repeating. StartRace is not repeated, because gameStarted then sends RaceFrame to
    // LaunchPhase instead.
    if (remaining <= 0) {
      if (screen != nullptr && screen->countdownText) screen->countdownText->text = goText_;
      if (virtualCamera3) virtualCamera3->object().SetActive(false);
      if (virtualCamera2) virtualCamera2->object().SetActive(false);
      if (virtualCamera3) virtualCamera3->SetBool("CA1", false);
      if (remaining <= -kStartDelayAfterZero) {
        if (manual) ShowDrivingButtons(true, false);
        StartRace();
      }
    } else {
      if (manual && dashboard != nullptr) {
        UIHelp::SwitchNode(dashboard->nextGearButton, false);
        UIHelp::SwitchNode(dashboard->previousGearButton, false);
      }
      char digits[16];
      const std::string_view shown = FormatTwoDigits(remaining, digits);
      if (screen != nullptr && screen->countdownText) {
        // The digits can read "00" while a fraction of a second remains, so the go text replaces
        // them a little before the timer reaches zero.
        if (shown != "00") {
          screen->countdownText->text = shown;
        } else {
          screen->countdownText->text = goText_;
        }
      }
      // Each step turns the other two lights off before lighting its own. Other values change
      // nothing, so green stays lit when the digits reach "00".
      if (shown == "03") {
        UIHelp::SwitchNode(yellowLight, false);
        UIHelp::SwitchNode(greenLight, false);
        UIHelp::SwitchNode(redLight, true);
      } else if (shown == "02") {
        UIHelp::SwitchNode(redLight, false);
        UIHelp::SwitchNode(greenLight, false);
        UIHelp::SwitchNode(yellowLight, true);
      } else if (shown == "01") {
        UIHelp::SwitchNode(redLight, false);
        UIHelp::SwitchNode(yellowLight, false);
        UIHelp::SwitchNode(greenLight, true);
      }
    }
  }

  // Each car revs from its own pedal flag and its own default volume.
  if (VehicleController* player = playerController.Get()) {
    ChangeEnginePitchAtStart(player->engineAudioSource.Get(), player->defaultEngineVolume,
                             pressGas2);
  }
  if (VehicleController* opponent = opponentController.Get()) {
    ChangeEnginePitchAtStart(opponent->engineAudioSource.Get(), opponent->defaultEngineVolume,
                             opponentPressGas);
  }
}

// Pressed, pitch and volume rise by 1 per second; released, they fall twice as fast. Pitch takes
// about 0.7 s from 1.0 to 1.7 and 0.35 s back. The limits are tested before the step, so a value
// can pass them by one step: with a frame of 0.02 s, 1.69 becomes 1.71.
void GameManager::ChangeEnginePitchAtStart(platform::AudioSource* audioSource,
                                           float defaultEngineVolume, bool isPressed) {
  if (audioSource == nullptr) return;
  const float dt = runtime().time().deltaTime();
  if (isPressed) {
    if (audioSource->pitch < 1.7f) audioSource->pitch += dt;
    if (audioSource->volume < 1.1f * defaultEngineVolume) audioSource->volume += dt;
  } else {
    if (audioSource->pitch > 1.0f) audioSource->pitch -= 2 * dt;
    if (audioSource->volume > 0.5f * defaultEngineVolume) audioSource->volume -= 2 * dt;
  }
}

platform::Routine GameManager::StopAnim() {
  // The rig's animation holds still from 0.5 s to 3.4 s after the countdown begins.
  if (virtualCamera3) virtualCamera3->SetEnabled(true);
  co_await platform::WaitSeconds{0.5f};
  // The handle is tested again after each wait, because frames have passed since the last test.
  if (virtualCamera3) virtualCamera3->SetEnabled(false);
  co_await platform::WaitSeconds{2.9f};
  if (virtualCamera3) virtualCamera3->SetEnabled(true);
  co_await platform::NextFrame{};
}

// Ends the countdown and judges the launch once. The flags set here choose the target speed that
// RaceFrame hands to LaunchPhase on the following frames.
void GameManager::StartRace() {
  UIHelp::GameUI* screen = RacingScreen();
  UIHelp::Dashboard* dashboard = CurrentDashboard();
  if (dashboard != nullptr) {
    UIHelp::SwitchNode(dashboard->gasButton, GameModes::selectedMode != GameModes::MANUAL);
    // The race's dashboard from this frame on (the race frame keeps it shown), so a gas key
    // held through the countdown finds the pedal at once.
    UIHelp::SwitchNode(dashboard->mainObject, true);
  }
  if (screen != nullptr) UIHelp::SwitchNode(screen->countdownText, false);

  raceStartedEvent.Invoke();
  gameStarted = true;

  // The opponent's launch is decided by a random draw, not by its revs as the player's is.
  if (runtime().random().Range(0, 2) == 1) {
    opponentPerfectStart = true;
    if (opponentController) {
      opponentController->startNitroTimeout = kOpponentNitroTimeoutAfterPerfectStart;
    }
  }

  VehicleController* player = playerController.Get();
  // The band to judge against belongs to the screen. Without it or the car neither flag is set,
  // and the player's launch speed stays 0.
  if (player == nullptr || screen == nullptr) return;
  const float v = player->currentTacho2;
  const float a = screen->perfectStartRange.x;
  const float b = screen->perfectStartRange.y;
  // The perfect band is tested first, so a value lying in both bands counts as perfect.
  if (GameHelp::IsBetween(v, a, b)) {
    playerPerfectStart = true;
    // LaunchPhase eases from the current speed, so the ramp has to begin at standstill.
    player->currentSpeed = 0;
    perfectStartEvent.Invoke();
    std::string text = Localized("perfect_start");
    text += "!";
    ShowPopUp(text);
  } else if (const platform::Vec2 good = CarHelp::GoodStartBand(screen->perfectStartRange);
             GameHelp::IsBetween(v, good.x, good.y)) {
    playerGoodStart = true;
    player->currentSpeed = 0;
    ShowPopUp(Localized("good_start"));
  }
}

void GameManager::ShowPopUp(std::string_view text) {
  UIHelp::GameUI* screen = RacingScreen();
  if (screen == nullptr || !screen->gamePopUp) return;
  UIHelp::Activate(screen->gamePopUp);
  screen->gamePopUp->text = text;
  StartRoutine(DisableGamePopup());
}

platform::Routine GameManager::DisableGamePopup() {
  co_await platform::WaitSeconds{kPopUpSeconds};
  // The screen is looked up again after the wait instead of being kept across it.
  if (UIHelp::GameUI* screen = RacingScreen()) UIHelp::SwitchNode(screen->gamePopUp, false);
}

// Moves the speed towards launchSpeed by a share of the gap each frame, and ends the ramp for good
// once the gap is under 1. With a frame of 0.02 s the share is 0.2: towards 10 the speed goes 0,
// 2, 3.6, 4.88 and ends on the eleventh step at about 9.14. A target of 0 with the car at rest
// ends at once.
void GameManager::LaunchPhase(VehicleController& car, float launchSpeed) {
  if (car.startDriving) return;
  // The clamp keeps a frame longer than 0.1 s from overshooting the target; such a frame lands
  // exactly on it.
  const float t = platform::mathf::Clamp01(10.0f * runtime().time().deltaTime());
  car.currentSpeed = platform::mathf::Lerp(car.currentSpeed, launchSpeed, t);
  if (std::fabs(car.currentSpeed - launchSpeed) < 1.0f) car.startDriving = true;
}

}  // namespace game
