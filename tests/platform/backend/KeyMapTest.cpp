/*
 * Checks how named keys press interface elements and run bound actions, and when those bindings
 * end. The element sink and the bound action append to one list of strings, so a single comparison
 * covers both what happened and in which order. Key returns whether the name is known, not whether
 * anything reacted: an unbound "Up" still gives true.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/KeyMap.h"
#include "platform/core/Runtime.h"

namespace {

// An empty component whose life ends with its scene, which is what ends the bindings made in its
// name.
class Owner : public platform::ComponentOf<Owner> {};

struct KeyFixture : ::testing::Test {
  platform::Runtime rt;
  platform::KeyMap* keys = nullptr;
  std::vector<std::string> calls;
  Owner* owner = nullptr;
  platform::SceneObject* gas = nullptr;

  void SetUp() override {
    keys = &rt.AddModule(std::make_unique<platform::KeyMap>());
    keys->SetElementSink([this](platform::SceneObject& e, bool down) {
      calls.push_back(e.name() + (down ? " press" : " release"));
    });
    rt.AddScene("Level 1", [this](platform::Scene& s) {
      owner = &s.CreateObject("Race").AddComponent<Owner>();
      gas = &s.CreateObject("Gas");
    });
    rt.AddScene("Menu", [](platform::Scene&) {});
    rt.LoadSceneNow(0);
  }
};

TEST_F(KeyFixture, AKeyHoldsAnElementLikeAFingerAndRepeatsAreIgnored) {
  keys->BindElement("W", *owner, *gas);
  keys->BindAction("Escape", *owner, [this](bool down) { calls.push_back(down ? "pause" : "-"); });
  EXPECT_TRUE(keys->Key("W", true));
  EXPECT_TRUE(keys->Key("W", true));  // held: the key repeats, the element is pressed once
  EXPECT_TRUE(keys->IsDown("W"));
  EXPECT_TRUE(keys->Key("W", false));
  EXPECT_TRUE(keys->Key("W", false));  // not held any more
  EXPECT_TRUE(keys->Key("Escape", true));
  EXPECT_TRUE(keys->Key("Up", true));  // known, unbound: nothing happens
  EXPECT_FALSE(keys->Key("F13", true));
  EXPECT_EQ(calls, (std::vector<std::string>{"Gas press", "Gas release", "pause"}));
}

TEST_F(KeyFixture, BindingsEndWithTheirOwnerAndHeldKeysWithTheScene) {
  keys->BindElement("W", *owner, *gas);
  keys->Key("W", true);
  // The switch is complete only after the following frame. From then on owner and gas must not be
  // used: their objects belonged to the first scene, and the second builder does not set them
  // again.
  rt.LoadScene(1);
  rt.RunFrame(0.02f);
  EXPECT_EQ(keys->BindingCount("W"), 0u);
  EXPECT_FALSE(keys->IsDown("W"));
  keys->Key("W", false);  // the release of a key held across the load goes nowhere
  EXPECT_EQ(calls, (std::vector<std::string>{"Gas press"}));
}

}  // namespace
