#pragma once
// The engine clock. Game logic reads time only from here.
#include <cstdint>

namespace platform {

class Time {
 public:
  // Inside a fixed step the frame time reads as the step length.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float smoothDeltaTime() const { return smoothDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  // Game time (scaled) since start; inside a fixed step, the time of that step.
  float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
  double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  double unscaledTimeAsDouble() const { return unscaledTime_; }
  float fixedTime() const { return static_cast<float>(fixedTime_); }
  float timeScale() const { return timeScale_; }
  int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }
  int maxFixedStepsPerFrame() const { return maxFixedSteps_; }

  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0 ? dt : 0.02f; }
  void SetMaxFixedStepsPerFrame(int n) { maxFixedSteps_ = n < 1 ? 1 : n; }

 private:
  friend class Runtime;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float smoothDeltaTime_ = 0;
  float fixedDeltaTime_ = 0.02f;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  float timeScale_ = 1;
  double fixedAccumulator_ = 0;
  int64_t frameCount_ = 0;
  int maxFixedSteps_ = 8;
  bool inFixedStep_ = false;
};

}  // namespace platform
