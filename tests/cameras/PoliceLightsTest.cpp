// The police car's flash sequence and siren.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "audio_text/SoundManager.h"
#include "cameras/PoliceLights.h"
#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "support/TempFolder.h"

namespace game {
namespace {

// Fixture for a police car in a bare runtime. The vectors and siren hold plain pointers to
// components in the loaded scene, and the clips belong to the runtime once they are added as
// resources, so the test must not delete any of them.
struct Police : ::testing::Test {
  platform::Runtime rt;
  std::vector<platform::Light*> red, blue;
  platform::AudioSource* siren = nullptr;
  std::vector<platform::AudioClip*> clips;

  Police() {
    rt.log().SetEchoToStderr(false);
    rt.AddScene("race", [](platform::Scene&) {});
  }
  // The car is built inactive and switched on only when its lamps, siren and clips are wired up,
  // so whatever PoliceLights does on activation finds its fields filled. Keep SetActive(true)
  // last. The lamp and clip lists are appended to and not cleared, so call this once per test.
  PoliceLights& MakeCar() {
    rt.LoadSceneNow(0);
    auto& car = rt.activeScene().CreateObject("police car");
    car.SetActive(false);
    auto& lights = car.AddComponent<PoliceLights>();
    for (int i = 0; i < 2; ++i) {
      red.push_back(&rt.activeScene().CreateObject("red", &car).AddComponent<platform::Light>());
      blue.push_back(&rt.activeScene().CreateObject("blue", &car).AddComponent<platform::Light>());
      lights.RedLights.push_back(red.back());
      lights.BlueLights.push_back(blue.back());
    }
    siren = &rt.activeScene().CreateObject("siren", &car).AddComponent<platform::AudioSource>();
    lights.policeAudioSource = siren;
    for (const char* name : {"wail", "yelp", "hi-lo"}) {
      auto clip = std::make_unique<platform::AudioClip>(name, 8000, std::vector<float>(8000, 0.1f));
      // The raw pointer has to be taken before std::move, which leaves the unique_ptr empty.
      clips.push_back(clip.get());
      lights.policeAudioClips.push_back(clip.get());
      rt.AddResource(name, std::move(clip));
    }
    car.SetActive(true);
    return lights;
  }
  // 'R' red on, 'B' blue on, '-' all off, '?' anything else.
  char Lamps() const {
    // An empty list counts as matching, so before MakeCar has filled the lists Lamps would answer
    // 'R'.
    auto all = [](const std::vector<platform::Light*>& v, bool on) {
      for (auto* l : v)
        if (l->isOn() != on) return false;
      return true;
    };
    if (all(red, true) && all(blue, false)) return 'R';
    if (all(blue, true) && all(red, false)) return 'B';
    if (all(red, false) && all(blue, false)) return '-';
    return '?';
  }
};

TEST_F(Police, TwelveStepsOfRedAndBlueFlashes) {
  PoliceLights& lights = MakeCar();
  // time 20: a step every 0.05 s, so every frame of 0.05 s moves one step on.
  std::string seen;
  // Twenty-four frames are two full rounds of twelve steps, so the second half of the string shows
  // that the pattern repeats unchanged.
  for (int i = 0; i < 24; ++i) {
    rt.RunFrame(0.05f);
    seen += Lamps();
  }
  EXPECT_EQ(seen, "R-R-B-B-----R-R-B-B-----");
  // The first frame lands on step 1, so frame 12 gives step 12 and frame 24 gives step 12 again.
  EXPECT_EQ(lights.step(), 12);
  rt.RunFrame(0.05f);
  EXPECT_EQ(lights.step(), 1);  // wraps from 13 back to 1
  // Half the pace: each step holds for two frames.
  lights.time = 10;
  rt.RunFrame(0.05f);
  EXPECT_EQ(lights.step(), 1);
  // At time 10 a step lasts 0.1 s, so the first 0.05 s frame stays on step 1 and the second
  // reaches step 2.
  rt.RunFrame(0.05f);
  EXPECT_EQ(lights.step(), 2);
}

TEST_F(Police, TheSirenGetsARandomClipAndMutesWhenTheLightsGoOff) {
  PoliceLights& lights = MakeCar();
  // No frame has run yet, so the clip was chosen and started by the activation itself.
  ASSERT_TRUE(siren->clip);
  EXPECT_NE(std::find(clips.begin(), clips.end(), siren->clip.Get()), clips.end());
  EXPECT_TRUE(siren->isPlaying());
  rt.RunFrame(0.05f);
  EXPECT_FALSE(siren->mute);

  lights.activeLight = false;
  rt.RunFrame(0.05f);
  EXPECT_TRUE(siren->mute);
  EXPECT_EQ(Lamps(), '-');
  // Off stays off: no step moves on and the lamps stay dark.
  const int step = lights.step();
  // Ten frames of 0.05 s would be ten steps at the default pace if the lights were still on.
  for (int i = 0; i < 10; ++i) rt.RunFrame(0.05f);
  EXPECT_EQ(lights.step(), step);
  EXPECT_EQ(Lamps(), '-');

  // Every clip is drawn now and then.
  std::set<platform::AudioClip*> drawn;
  // Unmuting by hand while the lights stay off makes the component act again in the next frame.
  // With three equally likely clips, the chance that sixty draws miss one is below one in a
  // billion.
  for (int i = 0; i < 60; ++i) {
    siren->mute = false;
    rt.RunFrame(0.05f);
    drawn.insert(siren->clip.Get());
  }
  EXPECT_EQ(drawn.size(), clips.size());
}

TEST_F(Police, WithReducedMotionTheLampsBurnSteadily) {
  services_test::TempFolder data, content;
  services_test::WriteText(content / "localization/locales.json", R"(["en"])");
  services_test::WriteText(content / "localization/en.json", R"({"tables": {}})");
  platform::JsonError fault;
  auto& services =
      rt.AddModule(platform::Services::Create(rt, {data.path(), content.path()}, fault));
  // Set before the car exists, so the preference already holds when the car is activated.
  services.settings().SetInt("reduced_motion", 1);
  PoliceLights& lights = MakeCar();
  for (int i = 0; i < 24; ++i) {
    rt.RunFrame(0.05f);
    // Both colours must be lit at once, a state Lamps would report as '?', so the lamps are
    // checked one by one.
    for (auto* lamp : red) EXPECT_TRUE(lamp->isOn()) << i;
    for (auto* lamp : blue) EXPECT_TRUE(lamp->isOn()) << i;
  }
  // Switched off, they still go dark.
  lights.activeLight = false;
  rt.RunFrame(0.05f);
  EXPECT_EQ(Lamps(), '-');
}

TEST_F(Police, WithSoundsOffTheSirenStaysSilent) {
  services_test::TempFolder data, content;
  services_test::WriteText(content / "localization/locales.json", R"(["en"])");
  services_test::WriteText(content / "localization/en.json", R"({"tables": {}})");
  platform::JsonError fault;
  rt.AddModule(platform::Services::Create(rt, {data.path(), content.path()}, fault));
  SoundManager::SetSound(rt, false);
  MakeCar();
  for (int i = 0; i < 5; ++i) rt.RunFrame(0.05f);
  EXPECT_FALSE(siren->isPlaying());
  SoundManager::SetSound(rt, true);
  // The siren is checked one frame after sounds return, with the same car and no new activation.
  rt.RunFrame(0.05f);
  EXPECT_TRUE(siren->isPlaying());
}

}  // namespace
}  // namespace game
