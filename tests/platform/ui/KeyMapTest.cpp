// Keys press the interface's elements as fingers of their own: taps at key down, pedals held
// and followed across screens, the pointer's rules of what can be pressed, capture of a new key.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/KeyMap.h"
#include "platform/ui/PointerEvents.h"
#include "support/UiFixture.h"

namespace uitest {
namespace {

class Owner : public ComponentOf<Owner> {};

struct KeyMapTest : UiFixture {
  KeyMap& keys;
  SceneObject& canvas;
  Owner& owner;
  std::string log;

  KeyMapTest()
      : keys(rt.AddModule(std::make_unique<KeyMap>(ui))),
        canvas(MakeCanvas("canvas")),
        owner(scene().CreateObject("owner").AddComponent<Owner>()) {
    keys.SetActionKeys("gas", {"W", "PadRT"}, KeyMap::Acting::Hold);
    keys.SetActionKeys("nitro", {"Space", "PadB"});
    keys.SetActionKeys("pause", {"Escape", "PadB"});
  }

  Button& Tapped(const char* name, Rect r) {
    Button& b = MakeButton(name, canvas, r);
    b.onClick.AddListener([this, name] { log += std::string(name) + " "; });
    return b;
  }
  // A pedal: press and release, as the race's gas buttons.
  Button& Pedal(const char* name, Rect r) {
    Button& b = MakeButton(name, canvas, r);
    auto& events = b.object().AddComponent<PointerEvents>();
    events.onPress.AddListener([this, name] { log += std::string(name) + "+ "; });
    events.onRelease.AddListener([this, name] { log += std::string(name) + "- "; });
    return b;
  }
  void Bind(const char* action, Button& b) { keys.BindElement(action, owner, b.object()); }
  void Tap(std::string_view key) {
    keys.Key(key, true);
    keys.Key(key, false);
  }
};

TEST_F(KeyMapTest, AKeyTapsTheFirstButtonAFingerCouldPressAtKeyDown) {
  Button& hidden = Tapped("hidden", {0, 0, 100, 100});
  Button& disabled = Tapped("disabled", {100, 0, 100, 100});
  Button& covered = Tapped("covered", {200, 0, 100, 100});
  MakeImage("cover", canvas, {200, 0, 100, 100});  // drawn over it, catches the pointer
  Button& nitro = Tapped("nitro", {300, 0, 100, 100});
  Button& later = Tapped("later", {400, 0, 100, 100});
  hidden.object().SetActive(false);
  disabled.SetInteractable(false);
  for (Button* b : {&hidden, &disabled, &covered, &nitro, &later}) Bind("nitro", *b);
  Frame();

  EXPECT_TRUE(keys.Key("Space", true));
  EXPECT_EQ(log, "nitro ");              // at key down, on the first one that can be pressed
  EXPECT_TRUE(keys.Key("Space", true));  // a repeat of the held key
  EXPECT_TRUE(keys.Key("Space", false));
  EXPECT_EQ(log, "nitro ");
  EXPECT_TRUE(keys.Key("Up", true));  // a key without actions does nothing
  EXPECT_FALSE(keys.Key("Hyperspace", true));
  EXPECT_EQ(keys.BindingCount("nitro"), 5u);
}

TEST_F(KeyMapTest, AHeldKeyActsOnTheButtonThatAppearsLaterOnce) {
  Button& nitro = Tapped("nitro", {0, 0, 100, 100});
  Bind("nitro", nitro);
  nitro.object().SetActive(false);
  Frame();
  keys.Key("Space", true);
  Frame();
  EXPECT_EQ(log, "");
  nitro.object().SetActive(true);
  Frame();
  Frame();
  keys.Key("Space", false);
  EXPECT_EQ(log, "nitro ");
}

TEST_F(KeyMapTest, AHeldPedalKeyFollowsToThePreferredPedalWhenItAppears) {
  Button& pedal = Pedal("pedal", {0, 0, 100, 100});
  Button& rev = Pedal("rev", {200, 0, 100, 100});
  Bind("gas", pedal);  // preferred
  Bind("gas", rev);
  pedal.object().SetActive(false);
  Frame();

  keys.Key("W", true);
  EXPECT_EQ(log, "rev+ ");
  EXPECT_EQ(keys.HeldElement("W"), &rev.object());
  EXPECT_EQ(rev.currentState(), SelectionState::Pressed);  // a held key shows the press
  pedal.object().SetActive(true);                          // the race starts
  Frame();
  EXPECT_EQ(log, "rev+ rev- pedal+ ");
  rev.object().SetActive(false);  // a pedal hidden under a held key stays held
  pedal.object().SetActive(false);
  Frame();
  EXPECT_EQ(keys.HeldElement("W"), &pedal.object());
  keys.Key("W", false);
  EXPECT_EQ(log, "rev+ rev- pedal+ pedal- ");
}

TEST_F(KeyMapTest, KeysAndThePointerNeverReleaseEachOthersPresses) {
  Button& pedal = Pedal("pedal", {0, 0, 100, 100});
  Button& nitro = Tapped("nitro", {200, 0, 100, 100});
  Bind("gas", pedal);
  Bind("nitro", nitro);
  Frame();

  keys.Key("W", true);
  Tap("Space");             // gas and nitro on the keyboard together
  ui.Tap(nitro);            // the pointer clicks nitro: the key's pedal stays down
  keys.Key("PadRT", true);  // a second key for the held pedal finds nothing else to press
  EXPECT_EQ(log, "pedal+ nitro nitro ");
  keys.Key("PadRT", false);
  keys.Key("W", false);
  EXPECT_EQ(log, "pedal+ nitro nitro pedal- ");

  // One pointer: its click on nitro lifts it from the pedal it held.
  log.clear();
  ui.Press(pedal.object());
  ui.Tap(nitro);
  EXPECT_EQ(log, "pedal+ pedal- nitro ");
}

TEST_F(KeyMapTest, AButtonOfTwoActionsDoesTheFirstThatHasSomethingToPress) {
  Button& nitro = Tapped("nitro", {0, 0, 100, 100});
  Button& back = Tapped("back", {200, 0, 100, 100});
  Bind("pause", back);
  Bind("nitro", nitro);
  Frame();
  Tap("PadB");
  nitro.object().SetActive(false);
  Frame();
  Tap("PadB");
  EXPECT_EQ(log, "nitro back ");
}

TEST_F(KeyMapTest, ACaptureTakesTheNextKeyboardKeyAndEscapeCancels) {
  Button& nitro = Tapped("nitro", {0, 0, 100, 100});
  Bind("nitro", nitro);
  Frame();
  std::string taken = "-";
  keys.CaptureNextKey(owner, [&](std::string_view key) { taken = key; });
  EXPECT_TRUE(keys.capturing());
  Tap("PadB");  // the controller acts meanwhile
  EXPECT_EQ(log, "nitro ");
  keys.Key("Space", true);
  EXPECT_EQ(taken, "Space");
  EXPECT_FALSE(keys.capturing());
  keys.Key("Space", false);  // the taken key's release goes nowhere
  EXPECT_EQ(log, "nitro ");

  keys.CaptureNextKey(owner, [&](std::string_view key) { taken = key; });
  Tap("Escape");
  EXPECT_EQ(taken, "");
  EXPECT_FALSE(keys.IsDown("Escape"));
}

TEST_F(KeyMapTest, BindingsEndWithTheirOwnerAndAHeldPedalKeyPressesTheNextScenesPedal) {
  rt.AddScene("race", [this](Scene& s) {
    SceneObject& c = s.CreateObject("canvas");
    c.AddComponent<Canvas>();
    Owner& next = s.CreateObject("owner").AddComponent<Owner>();
    SceneObject& gas = MakeElement("gas", c, {0, 0, 100, 100});
    gas.AddComponent<Image>();
    gas.AddComponent<PointerEvents>().onPress.AddListener([this] { log += "race gas+ "; });
    keys.BindElement("gas", next, gas);
  });
  Bind("gas", Pedal("pedal", {0, 0, 100, 100}));
  Frame();
  keys.Key("W", true);
  rt.LoadScene(1);
  Frame();  // the load, at the end of the frame
  Frame();  // the new scene's pedal is pressed
  EXPECT_EQ(keys.BindingCount("gas"), 1u);
  EXPECT_EQ(log, "pedal+ race gas+ ");
  EXPECT_TRUE(keys.IsDown("W"));
}

}  // namespace
}  // namespace uitest
