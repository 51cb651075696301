// What the car templates carry for the engine layers and the police lights, copied into a car.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/VehicleTemplate.h"
#include "cameras/PoliceLights.h"
#include "platform/audio/LayeredEngineSound.h"
#include "platform/core/Runtime.h"
#include "platform/json/JsonDocument.h"
#include "vehicle/MobileSetRPMToSlider.h"
#include "vehicle/VehicleController.h"

namespace {

// Builds a car template from a minimal JSON description, instantiates it, and checks the engine
// sound and police parts on the copy. Spawn does both steps, so the tests never touch the template
// itself. References must lead to objects below the copy, and some checks come after a frame has
// run.
struct CarTemplates : ::testing::Test {
  platform::Runtime rt;
  std::vector<std::string> warnings;
  void SetUp() override {
    rt.log().SetEchoToStderr(false);
    rt.AddScene("race", [](platform::Scene&) {});
    rt.LoadSceneNow(0);
  }
  platform::SceneObject& Spawn(const char* carId) {
    // The id is pasted into the JSON unescaped, so it must not contain quotes or backslashes. The
    // description gives just the id and one gear.
    const auto doc = platform::JsonDocument::Parse(
        std::string(R"({"carId": ")") + carId + R"(", "gears": [{"maxTransferSpeed": 60}]})",
        "game.json");
    auto& tmpl = app::BuildVehicleTemplate(rt, doc.root(), "game.json", "cars[0].car", warnings);
    return rt.Instantiate(tmpl);
  }
};

TEST_F(CarTemplates, EveryCarFeedsItsOwnLayeredEngineSound) {
  platform::SceneObject& car = Spawn("coupe");
  auto* feed = car.GetComponent<game::MobileSetRPMToSlider>();
  ASSERT_NE(feed, nullptr);
  EXPECT_EQ(feed->vehicleController.Get(), car.GetComponent<game::VehicleController>());
  ASSERT_TRUE(feed->controllerObject);
  // A reference still pointing into the template would fail here.
  EXPECT_TRUE(feed->controllerObject->IsDescendantOf(car));
  // The feed's res_mob is compared only after a frame, when the components have had a chance to
  // run.
  rt.RunFrame(0.02f);
  EXPECT_EQ(feed->res_mob.Get(),
            feed->controllerObject->GetComponent<platform::LayeredEngineSound>());
  // The coupe must not carry the police parts.
  EXPECT_EQ(car.GetComponent<game::PoliceLights>(), nullptr);
}

TEST_F(CarTemplates, ThePoliceCarCarriesItsLampsAndSiren) {
  platform::SceneObject& car = Spawn("police");
  auto* lights = car.GetComponent<game::PoliceLights>();
  ASSERT_NE(lights, nullptr);
  EXPECT_EQ(lights->RedLights.size(), 2u);
  EXPECT_EQ(lights->BlueLights.size(), 2u);
  for (auto& lamp : lights->RedLights) {
    ASSERT_TRUE(lamp);
    EXPECT_TRUE(lamp->object().IsDescendantOf(car));  // the copy's own lamps
  }
  ASSERT_TRUE(lights->policeAudioSource);
  EXPECT_TRUE(lights->policeAudioSource->object().IsDescendantOf(car));
  EXPECT_EQ(lights->policeAudioClips.size(), 2u);
  EXPECT_TRUE(lights->policeAudioSource->clip);
  // One frame of 0.05 seconds is enough for the first red lamp to be on.
  rt.RunFrame(0.05f);
  EXPECT_TRUE(lights->RedLights[0]->isOn());
}

}  // namespace
