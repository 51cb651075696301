#pragma once
// The police car's flashing lamps and siren: a 12-step sequence of red and blue flashes,
// running until the car crosses the finish line.
#include <optional>
#include <string_view>
#include <vector>

#include "audio_text/StoredSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/view/Light.h"

namespace game {

class PoliceLights : public platform::ComponentOf<PoliceLights> {
 public:
  static constexpr std::string_view kTypeName = "PoliceLights";
  static constexpr int kSteps = 12;

  bool activeLight = true;
  float time = 20;  // steps per second
  platform::Handle<platform::AudioSource> policeAudioSource;
  std::vector<platform::Handle<platform::AudioClip>> policeAudioClips;
  std::vector<platform::Handle<platform::Light>> RedLights;
  std::vector<platform::Handle<platform::Light>> BlueLights;

  void Describe(platform::Fields f) override {
    f("activeLight", activeLight)("time", time)("policeAudioSource", policeAudioSource)(
        "policeAudioClips", policeAudioClips)("RedLights", RedLights)("BlueLights", BlueLights)(
        "timer", timer)("lightNum", lightNum);
  }
  void OnCreate() override;
  void OnFrame() override;

  int32_t step() const { return lightNum; }

 private:
  void RunSequence(float ft);
  void SwitchOff();
  void GiveRandomClip();
  static void SetLamps(std::vector<platform::Handle<platform::Light>>& lamps, bool on);
  void ShowLamps(bool red, bool blue);

  float timer = 0;
  int32_t lightNum = 0;
  StoredSettings::WatchedSwitch reducedMotion_{StoredSettings::kReducedMotion};
  struct Look {
    bool red = false;
    bool blue = false;
  };
  std::optional<Look> shown_;  // what the lamps were last switched to
};

}  // namespace game
