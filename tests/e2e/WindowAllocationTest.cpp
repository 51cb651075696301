// A race in a window, drawn by the desktop backend from the shipped content, allocates nothing
// from the green light to the finish: the scene and interface passes, the speed read-out
// whose number changes every frame, the shifts and the nitro with its flames and speed lines.
// The game is driven by keys, as a player drives it. The countdown is the warm-up: the first
// frames meet every mesh and glyph and the renderer builds its programs. Needs the desktop
// backend and a display (the session's, or Xvfb); skipped otherwise.
#ifdef DRAGRACE_HAS_DESKTOP

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Session.h"
#include "app/content/GameContent.h"
#include "app/scenes/DirectRaceEntry.h"
#include "race/GameManager.h"
#include "support/AllocationCounter.h"
#include "support/RunGame.h"
#include "support/VirtualDisplay.h"
#include "vehicle/VehicleController.h"

namespace {

TEST(WindowAllocation, RaceFramesAtSpeedOnNitroAllocateNothing) {
  if (!kCounting) GTEST_SKIP() << "allocations are counted in the plain build";
  apptest::VirtualDisplay display;
  if (!display.Ensure()) WINDOW_TESTS_NEED_A_DISPLAY("there is no display and no Xvfb");
  std::string error;
  auto backend = platform::CreateDesktopBackend(platform::BackendSettings{}, error);
  ASSERT_NE(backend, nullptr) << error;
  apptest::TempDir data;
  auto content =
      std::make_shared<const app::GameContent>(app::LoadGameContent(DRAGRACE_SOURCE_ASSETS));
  app::Session session(app::SessionSettings{data.path(), 1}, content, std::move(backend));
  session.runtime().log().SetEchoToStderr(false);
  session.runtime().AddModule(std::make_unique<app::DirectRaceEntry>(content, 1, 0));
  platform::Runtime& rt = session.runtime();
  auto race = [&rt] { return rt.FindComponent<game::GameManager>(); };
  for (int i = 0; i < 6000 && (race() == nullptr || !race()->gameStarted); ++i) session.RunFrame();
  game::GameManager* gm = race();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->gameStarted);
  ASSERT_TRUE(gm->playerController);
  game::VehicleController& car = *gm->playerController.Get();
  const float nitro = car.currentNitro;

  // Gas from the green light, an up-shift a second, nitro from the third second on.
  long allocations = 0;
  int frames = 0, firstFrame = -1, shifts = 0;
  const double green = session.elapsed();
  session.keys().Key("W", true);
  for (; frames < 60 * 60 && !gm->hasPlayerFinished; ++frames) {
    const double since = session.elapsed() - green;
    if (since > 1.0 + shifts && shifts < 4) {
      session.keys().Key("Up", true);
      session.keys().Key("Up", false);
      ++shifts;
    }
    if (since > 3.0) session.keys().Key("Space", true);
    g_allocations = 0;
    g_counting = true;
    session.RunFrame();
    g_counting = false;
    // The finishing frame shows the results and saves: not a race frame any more.
    if (!gm->hasPlayerFinished && g_allocations.load() > 0) {
      allocations += g_allocations.load();
      if (firstFrame < 0) firstFrame = frames;
    }
  }
  EXPECT_TRUE(gm->hasPlayerFinished);
  EXPECT_GT(car.currentSpeed, 100) << "driven at speed";
  EXPECT_GE(car.currentTransmission, 3) << "through the gears";
  EXPECT_LT(car.currentNitro, nitro) << "on nitro";
  EXPECT_EQ(allocations, 0) << "first at frame " << firstFrame << " of " << frames;
}

}  // namespace

#endif  // DRAGRACE_HAS_DESKTOP
