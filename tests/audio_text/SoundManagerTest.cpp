/*
 * Checks the settings page, the separate Setting switches and the background music against the
 * stored settings and the audio module. A page reads the stored volume when it is created, and
 * later changes go through its methods to the audio module, the settings and the icons. Settings
 * are shared within a test, so a second page sees what the first one stored. The effects switch
 * and the sound switch of Setting use different keys and do not stand for each other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio_text/BGSound.h"
#include "audio_text/Setting.h"
#include "audio_text/SoundManager.h"
#include "audio_text/StoredSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "support/ProgressFixture.h"

namespace game {
namespace {

using platform::SceneObject;

// Members are initialised in the order they are declared, so the audio module is in the runtime
// before the scene is loaded and the first source is created.
struct Sound : progress_test::ServicesFixture {
  platform::AudioModule& audio = rt.AddModule(std::make_unique<platform::AudioModule>());
  platform::AudioClip clip{"click", 8000, std::vector<float>(8000, 0.1f)};
  platform::Scene& scene = LoadEmptyScene();

  platform::AudioSource& Source(const char* name) {
    auto& s = scene.CreateObject(name).AddComponent<platform::AudioSource>();
    s.clip = &clip;
    return s;
  }

  // The settings page: fields are set before the component is created, as a scene has them.
  SoundManager& Page() {
    // AddComponent would create the component with empty fields, and creation already writes the
    // stored volume to the slider. The manager is therefore filled in first and then handed over;
    // the page owns it and the caller gets a reference.
    auto manager = std::make_unique<SoundManager>();
    SceneObject& page = scene.CreateObject("settings");
    manager->volumeSlider = &scene.CreateObject("slider", &page).AddComponent<platform::Slider>();
    manager->soundOnIcon = &scene.CreateObject("on icon", &page);
    manager->soundOffIcon = &scene.CreateObject("off icon", &page);
    manager->toggleOn = &scene.CreateObject("toggle on", &page).AddComponent<platform::Button>();
    manager->toggleOff = &scene.CreateObject("toggle off", &page).AddComponent<platform::Button>();
    manager->clickSound = &Source("click");
    return static_cast<SoundManager&>(page.AddComponentPtr(std::move(manager)));
  }
};

TEST_F(Sound, CreationStoresAMissingVolumeAsOneAndShowsTheStoredVolume) {
  SoundManager& first = Page();
  EXPECT_TRUE(settings().HasKey("musicVolume"));
  EXPECT_EQ(settings().GetFloat("musicVolume", -1), 1.0f);
  EXPECT_EQ(first.volumeSlider->value(), 1.0f);

  // The second page is created over a value that exists, so it must show 0.3 and not put 1 back.
  settings().SetFloat("musicVolume", 0.3f);
  SoundManager& second = Page();
  EXPECT_EQ(second.volumeSlider->value(), 0.3f);
  EXPECT_EQ(settings().GetFloat("musicVolume", -1), 0.3f);
}

TEST_F(Sound, ChangeVolumeAppliesStoresAndShowsTheIcon) {
  SoundManager& page = Page();
  // The order goes from silent to audible and back to silent, so both icons are seen to change in
  // each direction. The 0.01 shows that only a volume of exactly 0 counts as off.
  for (float v : {0.0f, 0.5f, 0.01f, 0.0f}) {
    // Setting the slider without a notice leaves ChangeVolume as the one thing that can apply the
    // value.
    page.volumeSlider->SetValueWithoutNotify(v);
    page.ChangeVolume();
    EXPECT_EQ(audio.volume(), v);
    EXPECT_EQ(settings().GetFloat("musicVolume", -1), v);
    EXPECT_EQ(page.soundOnIcon->activeSelf(), v != 0.0f) << v;
    EXPECT_EQ(page.soundOffIcon->activeSelf(), v == 0.0f) << v;
  }
}

TEST_F(Sound, TheSceneWiringDrivesVolumeAndSwitch) {
  SoundManager& page = Page();
  page.BindControls();
  // This time the slider does notify, and the volume changes only because BindControls has
  // connected it.
  page.volumeSlider->SetValue(0.0f);
  EXPECT_EQ(audio.volume(), 0.0f);
  EXPECT_EQ(settings().GetFloat("musicVolume", -1), 0.0f);
  EXPECT_TRUE(page.soundOffIcon->activeSelf());
  // toggleOn is the button shown while effects are on, so pressing it turns them off, and
  // toggleOff turns them back on.
  page.toggleOn->onClick.Invoke();
  EXPECT_FALSE(SoundManager::Sound(rt));
  page.toggleOff->onClick.Invoke();
  EXPECT_TRUE(SoundManager::Sound(rt));
}

TEST_F(Sound, EffectsSwitchIsOnOnlyForAStoredOne) {
  EXPECT_TRUE(SoundManager::Sound(rt));  // absent
  // Only a stored 1 means on. Other numbers, such as 2 or -1, count as off, while an absent key
  // counts as on.
  for (auto [stored, want] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
    settings().SetInt("car_racing_sound", stored);
    EXPECT_EQ(SoundManager::Sound(rt), want) << stored;
  }
  SoundManager::SetSound(rt, true);
  EXPECT_EQ(settings().GetInt("car_racing_sound", -1), 1);
}

TEST_F(Sound, TurningEffectsOnClicksEvenWhileTheListenerIsPaused) {
  SoundManager& page = Page();
  // A paused listener would silence ordinary sources, so the click has to be set to ignore the
  // pause before it plays.
  audio.SetPaused(true);
  settings().SetInt("car_racing_sound", 0);
  page.ToggleSFXSound();
  EXPECT_EQ(settings().GetInt("car_racing_sound", -1), 1);
  EXPECT_TRUE(page.clickSound->ignoreListenerPause);
  EXPECT_TRUE(page.clickSound->isPlaying());
  EXPECT_TRUE(page.toggleOn->object().activeSelf());
  EXPECT_FALSE(page.toggleOff->object().activeSelf());

  // The click is stopped by hand so that the check after the next toggle can tell whether turning
  // off started it again.
  page.clickSound->Stop();
  page.ToggleSFXSound();
  EXPECT_EQ(settings().GetInt("car_racing_sound", -1), 0);
  EXPECT_FALSE(page.clickSound->isPlaying());
  EXPECT_FALSE(page.toggleOn->object().activeSelf());
  EXPECT_TRUE(page.toggleOff->object().activeSelf());
}

// The controllers refresh the buttons on creation with ToggleSound then ToggleSFXSound.
TEST_F(Sound, RefreshKeepsTheSwitchAndClicksOnlyWhenOn) {
  for (bool on : {true, false}) {
    settings().SetInt("car_racing_sound", on ? 1 : 0);
    SoundManager& page = Page();
    // The two calls flip the switch twice, so it ends where it began: a stored 1 goes to 0 and
    // back to 1. The second call also sets the buttons and clicks if the result is on.
    EXPECT_EQ(page.ToggleSound(), !on);
    page.ToggleSFXSound();
    EXPECT_EQ(SoundManager::Sound(rt), on);
    EXPECT_EQ(page.clickSound->isPlaying(), on);
    EXPECT_EQ(page.toggleOn->object().activeSelf(), on);
    EXPECT_EQ(page.toggleOff->object().activeSelf(), !on);
  }
}

TEST_F(Sound, SecondSwitchMutesTheMasterVolumeAndVibrationFlips) {
  // This switch works on the master volume, which goes to 0 when off and to 1 when on. Like the
  // effects switch, it counts as on while nothing is stored.
  Setting& setting = scene.CreateObject("setting").AddComponent<Setting>();
  EXPECT_TRUE(Setting::Sound(rt));
  EXPECT_FALSE(setting.ToggleSound());
  EXPECT_EQ(audio.volume(), 0.0f);
  EXPECT_EQ(settings().GetInt("drag_racing_sound", -1), 0);
  EXPECT_TRUE(setting.ToggleSound());
  EXPECT_EQ(audio.volume(), 1.0f);

  EXPECT_TRUE(Setting::Vibration(rt));
  EXPECT_FALSE(setting.ToggleVibration());
  EXPECT_EQ(settings().GetInt("drag_racing_vibration", -1), 0);
  // Here too a number other than 1 reads as off.
  settings().SetInt("drag_racing_vibration", 5);
  EXPECT_FALSE(Setting::Vibration(rt));
}

TEST_F(Sound, MusicSurvivesSceneLoadsAndIsNotRestarted) {
  // The source must exist before BGSound is added, because the component finds it by itself; no
  // field is set here.
  platform::AudioSource& music = Source("BG Music");
  SceneObject& holder = scene.CreateObject("music");
  BGSound& bg = holder.AddComponent<BGSound>();
  EXPECT_EQ(bg.bgMusic.Get(), &music);
  EXPECT_TRUE(music.isPlaying());
  // The holder has moved to the runtime's surviving scene, which is what lets it outlive a scene
  // load.
  EXPECT_EQ(&holder.scene(), &rt.survivors());

  // A restart would set the position back to 0, so finding 0.5 afterwards shows that the call left
  // the playing music alone.
  music.SetTime(0.5f);
  bg.PlayBGSound();
  EXPECT_EQ(music.time(), 0.5f);
}

}  // namespace
}  // namespace game
