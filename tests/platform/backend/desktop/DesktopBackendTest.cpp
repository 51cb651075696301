// The desktop backend in a real window: a small scene and interface drawn, read back through
// a screenshot and checked pixel by pixel. Runs on the display there is, or on a virtual one
// (Xvfb) when there is none; skipped when neither is available, failed when CI runs it.
// Built only with the desktop backend (DRAGRACE_DESKTOP); the sanitizer build goes without it.
#ifdef DRAGRACE_HAS_DESKTOP

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GaugeDial.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "platform/view/Camera.h"
#include "platform/view/Light.h"
#include "platform/view/MeshShape.h"
#include "support/Picture.h"
#include "support/VirtualDisplay.h"

using namespace platform;
namespace fs = std::filesystem;
using apptest::VirtualDisplay;

namespace {

using desktoptest::Picture;
using desktoptest::Rgb;

bool IsGreen(Rgb c) { return c[1] > 200 && c[0] < 40 && c[2] < 40; }
bool IsBlue(Rgb c) { return c[2] > 200 && c[0] < 40 && c[1] < 40; }
bool IsYellow(Rgb c) { return c[0] > 200 && c[1] > 200 && c[2] < 40; }
bool IsMagenta(Rgb c) { return c[0] > 200 && c[2] > 200 && c[1] < 60; }
bool IsWhite(Rgb c) { return c[0] > 220 && c[1] > 220 && c[2] > 220; }
bool IsOrange(Rgb c) { return c[0] > 200 && c[1] > 90 && c[1] < 170 && c[2] < 40; }
bool IsReddish(Rgb c) { return c[0] > c[1] + 60 && c[0] > c[2] + 60; }

SceneObject& Element(Scene& s, const char* name, SceneObject& parent, Vec2 anchor, Vec2 pivot,
                     Vec2 size, Vec2 position) {
  SceneObject& o = s.CreateObject(name, &parent);
  auto& r = o.AddComponent<RectTransform>();
  r.anchorMin = r.anchorMax = anchor;
  r.pivot = pivot;
  r.sizeDelta = size;
  r.anchoredPosition = position;
  return o;
}

void BuildScene(Scene& s) {
  SceneObject& eye = s.CreateObject("Main Camera");
  eye.SetTag(std::string(Camera::kMainTag));
  eye.transform().SetPosition({0, 2, -6});
  eye.transform().SetEulerAngles({10, 0, 0});
  eye.AddComponent<Camera>().backgroundColor = Color::Bytes(40, 60, 110);
  SceneObject& sun = s.CreateObject("Sun");
  sun.transform().SetEulerAngles({50, 30, 0});
  sun.AddComponent<Light>().kind = LightKind::Directional;
  SceneObject& box = s.CreateObject("Car body");
  box.transform().SetPosition({0, 1, 0});
  auto& shape = box.AddComponent<MeshShape>();
  shape.size = {2.5f, 2.5f, 2.5f};
  shape.color = Color::Bytes(220, 30, 30);

  SceneObject& canvas = s.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  // Top left, 200 x 100, 20 pixels in from the corner.
  Element(s, "Panel", canvas, {0, 1}, {0, 1}, {200, 100}, {20, -20}).AddComponent<Image>().color =
      Color::Bytes(0, 255, 0);
  // Bottom right, half filled from the left.
  auto& gauge =
      Element(s, "Gauge", canvas, {1, 0}, {1, 0}, {200, 50}, {-20, 20}).AddComponent<Image>();
  gauge.color = Color::Bytes(0, 0, 255);
  gauge.type = ImageType::Filled;
  gauge.fillMethod = FillMethod::Horizontal;
  gauge.SetFillAmount(0.5f);
  // A needle standing on (300, 200), turned a quarter clockwise: it points right.
  SceneObject& needle = Element(s, "Needle", canvas, {0, 0}, {0.5f, 0}, {10, 150}, {300, 200});
  needle.AddComponent<RawImage>().color = Color::Bytes(255, 255, 0);
  needle.transform().SetLocalEulerAngles({0, 0, -90});
  // A sliced panel: rounded corners.
  auto& button =
      Element(s, "Button", canvas, {0, 0}, {0, 0}, {160, 60}, {40, 300}).AddComponent<Image>();
  button.type = ImageType::Sliced;
  button.color = Color::Bytes(255, 128, 0);
  auto& label =
      Element(s, "Label", canvas, {0.5f, 0}, {0.5f, 0}, {600, 80}, {0, 100}).AddComponent<Text>();
  label.text = "<color=#FF00FF>Drag</color> Race";
  // A dial of radius 100 round (1100, 450) with a band between the needle angles -30 and -60
  // (right of straight up).
  auto& dial = Element(s, "Dial", canvas, {0, 0}, {0.5f, 0.5f}, {200, 200}, {1100, 450})
                   .AddComponent<GaugeDial>();
  dial.color = Color::Bytes(20, 20, 24);
  dial.startAngle = 100;
  dial.endAngle = -100;
  dial.bands.push_back({-30, -60, Color::Bytes(255, 138, 31), 0.78f});
  label.fontSize = 48;
  label.alignment = TextAnchor::MiddleCenter;
}

TEST(DesktopWindow, DrawsTheSceneAndTheInterfaceIntoScreenshots) {
  VirtualDisplay display;
  if (!display.Ensure()) WINDOW_TESTS_NEED_A_DISPLAY("there is no display and no Xvfb");
  BackendSettings settings;
  std::string error;
  std::unique_ptr<Backend> created = CreateDesktopBackend(settings, error);
  if (!created) WINDOW_TESTS_NEED_A_DISPLAY("there is no window: " << error);

  Runtime rt;
  auto& ui = rt.AddModule(std::make_unique<UiModule>(rt, 1280, 720));
  Backend& backend = rt.AddModule(std::move(created));
  rt.AddScene("Window test", BuildScene);
  rt.LoadSceneNow(0);
  ASSERT_EQ(backend.ScreenSize(), (Vec2{1280, 720}));
  const fs::path file = fs::path(testing::TempDir()) / "desktop_window_test.png";
  EXPECT_FALSE(backend.Screenshot(file, error)) << "nothing drawn yet";

  for (int level : {0, backend.QualityLevelCount() - 1}) {
    SCOPED_TRACE(backend.QualityLevelName(level));
    backend.SetQualityLevel(level);
    rt.RunFrame(1.0f / 60);
    rt.RunFrame(1.0f / 60);
    ASSERT_TRUE(backend.Screenshot(file, error)) << error;
    const Picture p = desktoptest::LoadPicture(file);
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    EXPECT_EQ(ui.screenWidth(), 1280);

    EXPECT_TRUE(IsReddish(p.At(640, 360))) << "the box in the middle";
    EXPECT_FALSE(IsReddish(p.At(1270, 710))) << "sky in the corner";
    EXPECT_TRUE(IsGreen(p.At(30, 690)));
    EXPECT_TRUE(IsGreen(p.At(210, 610)));
    EXPECT_FALSE(IsGreen(p.At(230, 690))) << "right of the panel";
    EXPECT_FALSE(IsGreen(p.At(30, 590))) << "below the panel";
    EXPECT_TRUE(IsBlue(p.At(1070, 45))) << "filled half";
    EXPECT_FALSE(IsBlue(p.At(1250, 45))) << "empty half";
    EXPECT_TRUE(IsYellow(p.At(420, 200))) << "the needle points right";
    EXPECT_FALSE(IsYellow(p.At(300, 320))) << "not up";
    EXPECT_TRUE(IsOrange(p.At(120, 330)));
    EXPECT_TRUE(IsOrange(p.At(41, 330))) << "the straight edge";
    EXPECT_FALSE(IsOrange(p.At(41, 301))) << "the rounded corner";
    EXPECT_FALSE(IsOrange(p.At(198, 358))) << "the rounded corner";
    const Rect label{340, 100, 600, 80};
    EXPECT_TRUE(p.AnyIn(label, IsMagenta)) << "the tagged word";
    EXPECT_TRUE(p.AnyIn(label, IsWhite)) << "the rest of the label";
    // The dial's band lies where its angles say, in its colour; the face elsewhere.
    EXPECT_TRUE(IsOrange(p.At(1100 + 61, 450 + 61))) << "the band at -45 degrees";
    EXPECT_FALSE(IsOrange(p.At(1100 - 61, 450 + 61))) << "no band at +45 degrees";
    EXPECT_FALSE(IsOrange(p.At(1100 + 80, 450 - 20))) << "no band below the range";
  }
  // Looking steeply down, the ground fills the screen where no solid stands, in the colour
  // the sky gives the ground; looking up, the sky's gradient reaches the bottom edge.
  SceneObject& eye = *rt.FindObject("Main Camera");
  auto isGround = [](Rgb c) {  // the background darkened and greyed towards the grass
    return std::abs(c[0] - 70) < 8 && std::abs(c[1] - 77) < 8 && std::abs(c[2] - 70) < 8;
  };
  auto isSky = [](Rgb c) { return c[2] > c[0] + 20; };
  eye.transform().SetEulerAngles({75, 0, 0});
  rt.RunFrame(1.0f / 60);
  ASSERT_TRUE(backend.Screenshot(file, error)) << error;
  const Picture down = desktoptest::LoadPicture(file);
  for (int y : {700, 5}) EXPECT_TRUE(isGround(down.At(600, y))) << y;
  eye.transform().SetEulerAngles({-60, 0, 0});
  rt.RunFrame(1.0f / 60);
  ASSERT_TRUE(backend.Screenshot(file, error)) << error;
  const Picture up = desktoptest::LoadPicture(file);
  for (int y : {700, 5}) EXPECT_TRUE(isSky(up.At(600, y))) << y;
  // A camera that shows no sky (a set closing round it) leaves the background colour there.
  eye.GetComponent<Camera>()->showSky = false;
  rt.RunFrame(1.0f / 60);
  ASSERT_TRUE(backend.Screenshot(file, error)) << error;
  const Picture plain = desktoptest::LoadPicture(file);
  for (int y : {700, 5}) EXPECT_EQ(plain.At(600, y), (Rgb{40, 60, 110})) << y;
  eye.GetComponent<Camera>()->showSky = true;
  eye.transform().SetEulerAngles({10, 0, 0});

  // Without a sun, a lamp far off (a start light) must not leave the scene in the dark.
  rt.FindObject("Sun")->SetActive(false);
  SceneObject& lamp = rt.activeScene().CreateObject("Start light");
  lamp.transform().SetPosition({30, 2, 30});
  lamp.AddComponent<Light>().color = Color::Green();
  rt.RunFrame(1.0f / 60);
  ASSERT_TRUE(backend.Screenshot(file, error)) << error;
  const Rgb box = desktoptest::LoadPicture(file).At(640, 360);
  EXPECT_TRUE(IsReddish(box));
  EXPECT_GT(box[0], 130) << "lit without a sun, not by the ambient light alone";
  fs::remove(file);
}

// What the window hands the game: keys by the key map's names, the focus, minimising.
struct Recorder final : InputSink {
  std::vector<std::string> got;
  void PointerDown(Vec2) override {}
  void PointerUp(Vec2) override {}
  void PointerMove(Vec2) override {}
  void Key(std::string_view name, bool down) override {
    got.push_back(std::string(name) + (down ? " down" : " up"));
  }
  void AppPause(bool paused) override { got.push_back(paused ? "pause" : "resume"); }
  void AppFocus(bool focused) override { got.push_back(focused ? "focus" : "blur"); }
  void QuitRequested() override { got.push_back("quit"); }
};

void PushKey(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

void PushWindow(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  SDL_PushEvent(&e);
}

TEST(DesktopWindow, KeysFocusAndMinimisingReachTheGame) {
  VirtualDisplay display;
  if (!display.Ensure()) WINDOW_TESTS_NEED_A_DISPLAY("there is no display and no Xvfb");
  std::string error;
  std::unique_ptr<Backend> backend = CreateDesktopBackend(BackendSettings{}, error);
  if (!backend) WINDOW_TESTS_NEED_A_DISPLAY("there is no window: " << error);
  Recorder events;
  backend->PollEvents(events);  // what the window system said on opening
  events.got.clear();

  PushKey(SDL_KEYDOWN, SDLK_w);
  PushKey(SDL_KEYDOWN, SDLK_RSHIFT);
  PushKey(SDL_KEYUP, SDLK_w);
  PushKey(SDL_KEYDOWN, SDLK_F1);  // no key of the game
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);  // told twice, paused once
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  backend->PollEvents(events);
  EXPECT_EQ(events.got, (std::vector<std::string>{"W down", "Shift down", "W up", "blur", "pause",
                                                  "resume", "focus"}));
}

// F3 is the window's own key: it shows the frame-time read-out on a dark plate in the top
// left corner, and the game never sees the key.
TEST(DesktopWindow, F3ShowsTheFrameTimeReadout) {
  VirtualDisplay display;
  if (!display.Ensure()) WINDOW_TESTS_NEED_A_DISPLAY("there is no display and no Xvfb");
  std::string error;
  std::unique_ptr<Backend> created = CreateDesktopBackend(BackendSettings{}, error);
  if (!created) WINDOW_TESTS_NEED_A_DISPLAY("there is no window: " << error);
  Runtime rt;
  rt.AddModule(std::make_unique<UiModule>(rt, 1280, 720));
  Backend& backend = rt.AddModule(std::move(created));
  rt.AddScene("Window test", BuildScene);
  rt.LoadSceneNow(0);
  const fs::path file = fs::path(testing::TempDir()) / "desktop_readout_test.png";
  auto corner = [&] {
    rt.RunFrame(1.0f / 60);
    EXPECT_TRUE(backend.Screenshot(file, error)) << error;
    return desktoptest::LoadPicture(file).At(5, 715);
  };
  Recorder events;
  backend.PollEvents(events);
  events.got.clear();
  const Rgb before = corner();
  PushKey(SDL_KEYDOWN, SDLK_F3);
  PushKey(SDL_KEYUP, SDLK_F3);
  backend.PollEvents(events);
  const Rgb shown = corner();
  EXPECT_LT(shown[0] + shown[1] + shown[2], (before[0] + before[1] + before[2]) * 3 / 4)
      << "the plate darkens the corner";
  PushKey(SDL_KEYDOWN, SDLK_F3);
  backend.PollEvents(events);
  EXPECT_EQ(corner(), before) << "and goes with the second press";
  EXPECT_TRUE(events.got.empty());
  fs::remove(file);
}

}  // namespace

#endif  // DRAGRACE_HAS_DESKTOP
