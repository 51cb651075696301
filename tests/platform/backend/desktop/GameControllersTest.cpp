// The keyboard and the game controllers of the desktop backend, as the key map names them. The
// controllers are SDL's virtual ones, plugged in and out while the test runs; no display needed.
#ifdef DRAGRACE_HAS_DESKTOP

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/desktop/GameControllers.h"
#include "platform/backend/desktop/KeyboardKeys.h"
#include "platform/ui/KeyMap.h"

using namespace platform;

namespace {

// Checks that key names agree in both directions between SDL and KeyMap, and that controller input
// reaches an InputSink as presses and releases. The fixture opens a virtual joystick, a test
// changes its state through that handle, and Poll drains SDL's queue into GameControllers::Handle,
// which reports to Keys. Keys logs each key call as text, so a test compares the whole sequence,
// order included. Changes on the stick show only after a Poll.
TEST(KeyboardKeys, EveryKeyboardKeyOfTheKeyMapComesFromTheKeyboard) {
  std::set<std::string_view> reported;
  auto note = [&](SDL_Keycode code) {
    const std::string_view name = KeyName(code);
    if (name.empty()) return;
    EXPECT_TRUE(KeyMap::IsKeyName(name)) << name;
    reported.insert(name);
  };
  for (SDL_Keycode c = 0; c < 128; ++c) note(c);
  // Keys without a character, such as the arrows, have keycodes built from the scancode plus a
  // high bit, so the loop below 128 cannot reach them.
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s)
    note(SDL_SCANCODE_TO_KEYCODE(static_cast<SDL_Scancode>(s)));
  for (std::string_view name : KeyMap::KeyNames())
    if (!KeyMap::IsPadButton(name)) {
      EXPECT_EQ(reported.count(name), 1u) << name;
    }
}

struct Keys final : InputSink {
  std::vector<std::string> got;
  void PointerDown(Vec2) override {}
  void PointerUp(Vec2) override {}
  void PointerMove(Vec2) override {}
  void Key(std::string_view name, bool down) override {
    got.push_back(std::string(name) + (down ? " down" : " up"));
  }
  void AppPause(bool) override {}
  void AppFocus(bool) override {}
  void QuitRequested() override {}
};

struct GameControllersTest : ::testing::Test {
  GameControllers pads;
  Keys keys;
  int device = -1;
  SDL_Joystick* stick = nullptr;

  void SetUp() override {
    std::string why;
    if (!pads.Start(why)) GTEST_SKIP() << "no controller support: " << why;
  }
  void TearDown() override {
    // Null after a skipped SetUp, or once a test has closed the stick itself.
    if (stick != nullptr) SDL_JoystickClose(stick);
  }
  void Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) pads.Handle(e, keys);
  }
  void PlugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // One axis and button per SDL_CONTROLLER constant, so the tests can use those constants as raw
    // indices.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    Poll();
  }
};

TEST_F(GameControllersTest, ButtonsAndTriggersArriveAsKeysAndAPulledControllerLetsGo) {
  PlugIn();
  ASSERT_EQ(pads.count(), 1u);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
  // The virtual stick holds only its current state: without a Poll between press and release,
  // PadUp would never be seen down.
  Poll();
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_UP, 0);
  Poll();
  // A virtual trigger's axis spans the whole range; the controller reports it as 0 to 32767.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
  Poll();
  // Between the two thresholds the trigger stays as it is.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -4000);
  // -4000 lies 28768 steps above the minimum of -32768, so the trigger reads about 14384 of 32767
  // and adds no entry.
  Poll();
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
  Poll();
  EXPECT_EQ(keys.got, (std::vector<std::string>{"PadA down", "PadUp down", "PadUp up", "PadRT down",
                                                "PadRT up"}));

  keys.got.clear();
  SDL_JoystickClose(stick);
  // Keeps TearDown from closing the same handle twice.
  stick = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
  Poll();
  EXPECT_EQ(pads.count(), 0u);
  EXPECT_EQ(keys.got, (std::vector<std::string>{"PadA up"}));  // A was still held

  PlugIn();  // plugged in again while the game runs
  EXPECT_EQ(pads.count(), 1u);
}

TEST(GameControllersNames, EveryButtonTheGameUsesIsAKeyOfTheKeyMap) {
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    const std::string_view name = GameControllers::ButtonName(b);
    if (!name.empty()) {
      EXPECT_TRUE(KeyMap::IsPadButton(name)) << name;
    }
  }
  // The loop skips empty names, so it would pass with no button named at all; this pins one.
  EXPECT_EQ(GameControllers::ButtonName(SDL_CONTROLLER_BUTTON_START), "PadStart");
}

}  // namespace

#endif  // DRAGRACE_HAS_DESKTOP
