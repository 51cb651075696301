/*
 * Wires by hand the objects a VehicleController works with, so that tests can step cars frame by
 * frame and read the results from gauges, particles and audio sources. SetUp builds the screen,
 * then the race controller, then the player's car, because each later part points to an earlier
 * one. The runtime owns the objects, and the fixture's plain pointers hold only while the race
 * scene stays loaded. A test may add cars with MakeCar, then calls StartRace and moves time on
 * with Frame or Frames.
 */
#pragma once
// A small race scene for the car tests: one race controller, one screen holder with the
// default layout and every gauge element the cars drive, and cars with five gears at
// 60, 100, 140, 180 and 220.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/view/ParticleSystem.h"
#include "race/GameManager.h"
#include "ui/UIManager.h"
#include "vehicle/CarHelp.h"
#include "vehicle/GameModes.h"
#include "vehicle/VehicleController.h"

namespace game::testing {

inline std::vector<CarHelp::Gear> FiveGears() {
  std::vector<CarHelp::Gear> gears;
  // The top speeds rise from gear to gear; the other gear fields keep their defaults.
  for (int top : {60, 100, 140, 180, 220}) {
    CarHelp::Gear gear;
    gear.maxTransferSpeed = top;
    gears.push_back(gear);
  }
  return gears;
}

// Pointers to one car and the effects it drives, owned by the scene, so a test can check an effect
// without searching for it.
struct CarParts {
  VehicleController* car = nullptr;
  platform::ParticleSystem* speedLines = nullptr;
  platform::ParticleSystem* flame1 = nullptr;
  platform::ParticleSystem* flame2 = nullptr;
  platform::AudioSource* engine = nullptr;
  platform::AudioSource* nitro = nullptr;
};

class CarFixture : public ::testing::Test {
 protected:
  // Used both as the fixed physics step and as the default frame length, so an ordinary frame
  // covers one step of physics time.
  static constexpr float kStep = 0.02f;

  platform::Runtime rt;
  UIManager* ui = nullptr;
  GameManager* gm = nullptr;
  platform::Text* speedText = nullptr;
  platform::Text* gearText = nullptr;
  platform::Text* popUp = nullptr;
  platform::Text* startPopUp = nullptr;
  platform::RawImage* needle = nullptr;
  platform::RawImage* needle2 = nullptr;
  platform::Image* nitroGauge = nullptr;
  platform::SceneObject* blink = nullptr;
  platform::SceneObject* blink2 = nullptr;
  platform::AudioClip* clip = nullptr;
  CarParts player;

  void SetUp() override {
    // Set before the car exists, so that its start-up already sees the manual mode, whatever an
    // earlier test left behind.
    GameModes::setMode(GameModes::MANUAL);
    rt.log().SetEchoToStderr(false);
    rt.time().SetFixedDeltaTime(kStep);
    rt.AddScene("race", [](platform::Scene&) {});
    rt.LoadSceneNow(0);
    platform::Scene& s = rt.activeScene();

    auto& holder = s.CreateObject("UI Manager");
    ui = &holder.AddComponent<UIManager>();
    auto& screen = s.CreateObject("racing screen", &holder);
    UIHelp::GameUI& gameUI = ui->inGameUI.gameUI;
    gameUI.mainObject = &screen;
    popUp = &s.CreateObject("pop-up", &screen).AddComponent<platform::Text>();
    startPopUp = &s.CreateObject("start pop-up", &screen).AddComponent<platform::Text>();
    needle2 = &s.CreateObject("launch needle", &screen).AddComponent<platform::RawImage>();
    blink2 = &s.CreateObject("launch light", &screen);
    gameUI.gamePopUp = popUp;
    gameUI.startGamePopUp = startPopUp;
    gameUI.tachometerArrow2 = needle2;
    gameUI.blinkLightAnim2 = blink2;

    auto& dashRoot = s.CreateObject("dashboard", &screen);
    // Only the first dashboard entry is filled, so the gauge pointers of the fixture show what is
    // written to that one.
    UIHelp::Dashboard& dash = gameUI.dashboards[0];
    dash.mainObject = &dashRoot;
    speedText = &s.CreateObject("speed", &dashRoot).AddComponent<platform::Text>();
    gearText = &s.CreateObject("gear", &dashRoot).AddComponent<platform::Text>();
    needle = &s.CreateObject("needle", &dashRoot).AddComponent<platform::RawImage>();
    nitroGauge = &s.CreateObject("nitro", &dashRoot).AddComponent<platform::Image>();
    blink = &s.CreateObject("shift light", &dashRoot);
    dash.speedometerText = speedText;
    dash.currentGearText = gearText;
    dash.tachometerArrow = needle;
    dash.nitrometerArrow = nitroGauge;
    dash.blinkLightAnim = blink;

    // The samples are all zero, so the clip is silent. It has to exist before the first car,
    // because MakeCar gives it to both audio sources.
    auto clip = std::make_unique<platform::AudioClip>("hum", 8000, std::vector<float>(800, 0.0f));
    this->clip = clip.get();
    rt.AddResource("hum", std::move(clip));

    gm = &s.CreateObject("race controller").AddComponent<GameManager>();
    // Only the controller's fields take part here; its own race logic stays off.
    gm->SetEnabled(false);
    gm->UIManager = ui;
    // Comes after the controller and the clip, since MakeCar copies both pointers into the new
    // car.
    player = MakeCar("player", false);
    Frame();  // start-up of the car, still before the green light
  }

  // The mode is program-wide: leave it as every program starts.
  void TearDown() override { GameModes::setMode(GameModes::MANUAL); }

  // Builds a complete car but runs no frame. A test that adds one has to run a frame for its
  // start-up, as SetUp does for the player.
  CarParts MakeCar(const char* name, bool ai) {
    platform::Scene& s = rt.activeScene();
    auto& root = s.CreateObject(name);
    CarParts parts;
    auto particles = [&](const char* n) {
      auto& p = s.CreateObject(n, &root).AddComponent<platform::ParticleSystem>();
      // Kept from playing by itself and stopped, so a system found playing later was started by
      // the car.
      p.playOnAwake = false;
      p.Stop();
      return &p;
    };
    parts.speedLines = particles("speed lines");
    parts.flame1 = particles("flame 1");
    parts.flame2 = particles("flame 2");
    parts.engine = &s.CreateObject("engine", &root).AddComponent<platform::AudioSource>();
    parts.engine->volume = 0.8f;
    parts.engine->clip = clip;
    parts.nitro = &s.CreateObject("nitro", &root).AddComponent<platform::AudioSource>();
    parts.nitro->clip = clip;
    auto& car = root.AddComponent<VehicleController>();
    car.gears = FiveGears();
    car.gameManager = gm;
    car.ai = ai;
    // Cars drive along positive z, which is why Z() serves as the distance covered.
    car.drivingDirection = {0, 0, 1};
    car.speedLinesParticle = parts.speedLines;
    car.particleSystemShift1 = parts.flame1;
    car.particleSystemShift2 = parts.flame2;
    car.engineAudioSource = parts.engine;
    car.nitroAudioSource = parts.nitro;
    parts.car = &car;
    return parts;
  }

  void Frame(float dt = kStep) { rt.RunFrame(dt); }
  // With the default step, 50 frames make one second.
  void Frames(int n, float dt = kStep) {
    for (int i = 0; i < n; ++i) rt.RunFrame(dt);
  }
  // The race is on and the player drives (launch over).
  void StartRace() {
    // The disabled controller won't set this itself, so it is set by hand. The driving flag below
    // is set for the player alone; a car added by a test needs its own.
    gm->gameStarted = true;
    player.car->startDriving = true;
  }
  VehicleController& car() { return *player.car; }
  float Z(const VehicleController& c) const { return c.transform().position().z; }
};

}  // namespace game::testing
