// A car template from the content and a car instantiated from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/VehicleTemplate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/json/JsonDocument.h"
#include "platform/view/ImpulseSource.h"
#include "platform/view/ParticleSystem.h"
#include "vehicle/VehicleController.h"

namespace {

using game::VehicleController;

// GoogleTest makes a new fixture for each test, so the runtime and the warnings list start fresh
// every time. The scene is loaded in SetUp because the tests build and instantiate objects in this
// runtime.
struct TemplateFixture : ::testing::Test {
  platform::Runtime rt;
  std::vector<std::string> warnings;
  void SetUp() override {
    rt.log().SetEchoToStderr(false);
    rt.AddScene("race", [](platform::Scene&) {});
    rt.LoadSceneNow(0);
  }
  // The parsed document lives only until this function returns, while the returned object is
  // reached through a reference, so a test may use it as long as rt exists. The last two strings
  // are the file name and the place inside it that error reports are expected to carry. A
  // JsonError is not caught here and reaches the caller.
  platform::SceneObject& Build(std::string_view text) {
    const auto doc = platform::JsonDocument::Parse(text, "game.json");
    return app::BuildVehicleTemplate(rt, doc.root(), "game.json", "cars[0].car", warnings);
  }
};

constexpr const char* kCar = R"({
  "carId": "coupe",
  "carInfo": {"MaxSpeed": 240, "Acceleration": 120, "Power": 2200, "nitroTime": 4, "Mass": 1100},
  "gears": [{"maxTransferSpeed": 60}, {"maxTransferSpeed": 100, "enginePitch": 1.2}],
  "selectedDashboard": 1,
  "rotationOffset": 90,
  "wheelsRotationAxis": "Z",
  "engineVolume": 0.6,
  "targetEngineVolume": 0.9,
  "randomNitroChance": 80,
  "startNitroTimeout": 2.5
})";

TEST_F(TemplateFixture, ContentFillsTheCarAndItsTree) {
  platform::SceneObject& root = Build(kCar);
  EXPECT_TRUE(root.IsTemplate());
  EXPECT_EQ(root.name(), "coupe");
  auto* car = root.GetComponent<VehicleController>();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->carId, "coupe");
  EXPECT_EQ(car->carInfo.MaxSpeed, 240);
  EXPECT_EQ(car->carInfo.Power, 2200);
  EXPECT_EQ(car->carInfo.nitroTime, 4);
  ASSERT_EQ(car->gears.size(), 2u);
  EXPECT_EQ(car->gears[1].maxTransferSpeed, 100);
  EXPECT_FLOAT_EQ(car->gears[1].enginePitch, 1.2f);
  // The first gear gives no enginePitch, so this is the default; only the second gear sets 1.2.
  EXPECT_FLOAT_EQ(car->gears[0].enginePitch, 1.0f);
  EXPECT_EQ(car->selectedDashboard, 1);
  EXPECT_FLOAT_EQ(car->rotationOffset, 90);
  EXPECT_EQ(car->wheelsRotationAxis, game::CarHelp::BodyRotationAxis::Z);
  EXPECT_FLOAT_EQ(car->targetEngineVolume, 0.9f);
  EXPECT_EQ(car->randomNitroChance, 80);
  EXPECT_FLOAT_EQ(car->startNitroTimeout, 2.5f);
  // kCar has no bodyRotationSpeed, so 0.5 comes from the default.
  EXPECT_FLOAT_EQ(car->bodyRotationSpeed, 0.5f);
  ASSERT_TRUE(car->engineAudioSource);
  // engineVolume from the content ends up as the volume of the engine's audio source, while
  // targetEngineVolume stays a field of the controller.
  EXPECT_FLOAT_EQ(car->engineAudioSource->volume, 0.6f);
  EXPECT_TRUE(car->engineAudioSource->clip);
  EXPECT_TRUE(car->switchGearAudioSource && car->nitroAudioSource);
  EXPECT_TRUE(car->switchGearAudioClip && car->nitroAudioClip);
  EXPECT_TRUE(car->particleSystemShift1 && car->particleSystemShift2 && car->speedLinesParticle);
  EXPECT_EQ(car->wheels.size(), 4u);
  ASSERT_TRUE(car->rotationPart);
  EXPECT_TRUE(car->rotationPart->object().IsDescendantOf(root));
  EXPECT_NE(root.GetComponent<platform::ImpulseSource>(), nullptr);
  // A member the builder does not know would add a warning, so an empty list shows that it knows
  // the ones in kCar.
  EXPECT_TRUE(warnings.empty());
}

TEST_F(TemplateFixture, AnInstantiatedCarOwnsItsPartsAndStartsUp) {
  platform::SceneObject& templ = Build(kCar);
  platform::SceneObject& copy = rt.Instantiate(templ, {5, 0, 0}, platform::Quat::Identity());
  auto* car = copy.GetComponent<VehicleController>();
  ASSERT_NE(car, nullptr);
  // The references in the copy must lead to the copy's own components. If they still led to the
  // template, a car would drive the template's sounds and particles, and two cars would share
  // them.
  EXPECT_EQ(car->impulseSource.Get(), copy.GetComponent<platform::ImpulseSource>());
  ASSERT_TRUE(car->engineAudioSource);
  EXPECT_TRUE(car->engineAudioSource->object().IsDescendantOf(copy));
  EXPECT_TRUE(car->speedLinesParticle->object().IsDescendantOf(copy));
  for (auto& wheel : car->wheels) EXPECT_TRUE(wheel->object().IsDescendantOf(copy));
  // The values below are set by the controller's start-up, which has run once this frame is over.
  rt.RunFrame(0.02f);
  EXPECT_FLOAT_EQ(car->defaultEngineVolume, 0.6f);
  // Start-up keeps the volume from the content, 0.6, as the default and plays the engine at half
  // of it, 0.3.
  EXPECT_FLOAT_EQ(car->engineAudioSource->volume, 0.3f);
  EXPECT_TRUE(car->engineAudioSource->isPlaying());
  EXPECT_EQ(car->switchGearAudioSource->clip, car->switchGearAudioClip);
  // The nitro starts full at the nitroTime of 4, and the transfer speed is that of the first gear,
  // 60.
  EXPECT_FLOAT_EQ(car->currentNitro, 4);
  EXPECT_FLOAT_EQ(car->maxTransferSpeed, 60);
  EXPECT_FALSE(car->speedLinesParticle->isPlaying());
}

TEST_F(TemplateFixture, DefaultsForAMinimalCar) {
  // These are the two members that cannot be left out: the next test expects an error when either
  // is missing.
  platform::SceneObject& root = Build(R"({"carId": "base", "gears": [{"maxTransferSpeed": 80}]})");
  auto* car = root.GetComponent<VehicleController>();
  EXPECT_EQ(car->carInfo.MaxSpeed, 250);
  EXPECT_EQ(car->carInfo.Mass, 1100);
  EXPECT_FLOAT_EQ(car->engineAudioSource->volume, 1.0f);
  EXPECT_FLOAT_EQ(car->targetEngineVolume, 1.0f);
  EXPECT_EQ(car->randomNitroChance, 90);
  EXPECT_FLOAT_EQ(car->startNitroTimeout, 1);
  EXPECT_EQ(car->wheelsRotationAxis, game::CarHelp::BodyRotationAxis::X);
}

TEST_F(TemplateFixture, InvalidContentNamesThePlaceOfTheFault) {
  struct Case {
    const char* json;
    const char* pathPart;
  };
  // Each text has one fault, paired with the member that the error's path must name. An empty gear
  // list is refused just like a missing one, and Mass must be a whole number, so 1.5 is an error
  // and is not rounded.
  const Case cases[] = {
      {R"({"gears": [{"maxTransferSpeed": 80}]})", "carId"},
      {R"({"carId": "a", "gears": []})", "gears"},
      {R"({"carId": "a"})", "gears"},
      {R"({"carId": "a", "gears": [{"maxTransferSpeed": "fast"}]})", "maxTransferSpeed"},
      {R"({"carId": "a", "gears": [{"maxTransferSpeed": 80}], "wheelsRotationAxis": "W"})",
       "wheelsRotationAxis"},
      {R"({"carId": "a", "gears": [{"maxTransferSpeed": 80}], "carInfo": {"Mass": 1.5}})", "Mass"},
  };
  for (const Case& c : cases) {
    try {
      Build(c.json);
      // Reached only if Build returned without throwing, which means that the faulty content was
      // accepted.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const platform::JsonError& e) {
      EXPECT_EQ(e.file, "game.json");
      EXPECT_NE(e.path.find(c.pathPart), std::string::npos) << e.fault;
      // The path starts from the place that Build passed in, so an error leads to the right car
      // and not just to a member name.
      EXPECT_NE(e.path.find("cars[0].car"), std::string::npos) << e.path;
    }
  }
}

TEST_F(TemplateFixture, UnknownMembersAreWarnings) {
  // Unlike the faults above, an unknown member does not stop the build; it leaves a single warning
  // with its name.
  Build(R"({"carId": "a", "gears": [{"maxTransferSpeed": 80}], "spoiler": true})");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("spoiler"), std::string::npos);
}

}  // namespace
