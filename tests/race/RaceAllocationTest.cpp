// A whole headless race, as `dragrace --headless --race` runs it with the shipped content,
// allocates nothing from the first frame of the countdown until the frame the player
// finishes: the lights, the launch, the shifts, the road laid ahead of the cars and the
// camera framing all run on what the scene made when it loaded.
#include <gtest/gtest.h>

#include <memory>

#include "app/Session.h"
#include "app/content/GameContent.h"
#include "app/scenes/DirectRaceEntry.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "race/GameManager.h"
#include "support/AllocationCounter.h"
#include "support/RunGame.h"
#include "vehicle/GameModes.h"

namespace game::testing {
namespace {

TEST(RaceAllocation, FromTheCountdownToTheFinishNoFrameAllocates) {
  if (!kCounting) GTEST_SKIP() << "allocations are counted in the plain build";
  for (int mode : {GameModes::MANUAL, GameModes::AUTOMATIC}) {
    apptest::TempDir data;
    auto content =
        std::make_shared<const app::GameContent>(app::LoadGameContent(DRAGRACE_SOURCE_ASSETS));
    app::Session session(app::SessionSettings{data.path(), 1}, content,
                         std::make_unique<platform::HeadlessBackend>(platform::BackendSettings{}));
    session.runtime().log().SetEchoToStderr(false);
    session.runtime().AddModule(std::make_unique<app::DirectRaceEntry>(content, mode, 0));
    platform::Runtime& rt = session.runtime();
    auto race = [&rt] { return rt.FindComponent<GameManager>(); };
    for (int i = 0; i < 2000 && (race() == nullptr || !race()->hasCountdownSoundStarted); ++i)
      session.RunFrame();
    GameManager* gm = race();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->hasCountdownSoundStarted) << "mode " << mode;
    gm->PressGasUIButton2("+");  // revving at the line, as a player does

    long allocations = 0;
    int frames = 0, worstFrame = -1;
    bool started = false;
    for (; frames < 60 * 120 && !gm->hasPlayerFinished; ++frames) {
      g_allocations = 0;
      g_counting = true;
      session.RunFrame();
      g_counting = false;
      if (!started && gm->gameStarted) {
        started = true;
        gm->PressGasUIButton("+");
      }
      // The finishing frame shows the results and saves: not a race frame any more.
      if (!gm->hasPlayerFinished && g_allocations.load() > 0) {
        allocations += g_allocations.load();
        if (worstFrame < 0) worstFrame = frames;
      }
    }
    EXPECT_TRUE(gm->hasPlayerFinished) << "mode " << mode;
    EXPECT_GT(gm->roadController->object().children().size(), 4u) << "the road was laid on";
    EXPECT_EQ(allocations, 0) << "mode " << mode << ": first at frame " << worstFrame << " of "
                              << frames;
  }
}

}  // namespace
}  // namespace game::testing
