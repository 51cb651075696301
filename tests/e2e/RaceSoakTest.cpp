// Race after race in one process, as a long session plays them: the memory in use at the end
// is within 1 MB of that after the first races. `make stress` runs 500 races.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/Session.h"
#include "app/content/GameContent.h"
#include "app/scenes/DirectRaceEntry.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "race/GameManager.h"
#include "support/RunGame.h"
#include "support/StressRounds.h"

namespace {

// Bytes the allocator hands out now.
size_t HeapInUse() { return mallinfo2().uordblks; }

// The resident set of the process, from the kernel, once the allocator has handed back what it
// holds free (else the figure swings with where in its cycle the heap happens to be).
size_t ResidentBytes() {
  malloc_trim(0);
  std::ifstream status("/proc/self/status");
  std::string key;
  size_t kilobytes = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> kilobytes;
      break;
    }
  }
  return kilobytes * 1024;
}

TEST(RaceSoak, ManyRacesInOneProcessKeepTheMemoryFlat) {
  apptest::TempDir data;
  auto content = std::make_shared<const app::GameContent>(
      app::LoadGameContent(std::string(DRAGRACE_TEST_FIXTURES) + "/race-basic"));
  app::Session session(app::SessionSettings{data.path(), 7}, content,
                       std::make_unique<platform::HeadlessBackend>(platform::BackendSettings{}));
  session.runtime().log().SetEchoToStderr(false);
  session.runtime().AddModule(std::make_unique<app::DirectRaceEntry>(content, 1, 0));

  // One race: from the scene load to the player's finish and the results' save, then retry.
  auto race = [&session] {
    constexpr int kFrameLimit = 60 * 60;
    for (int frame = 0; frame < kFrameLimit; ++frame) {
      session.RunFrame();
      auto* gm = session.runtime().FindComponent<game::GameManager>();
      if (gm != nullptr && gm->hasPlayerFinished && gm->hasOpponentFinished) {
        gm->Restart();
        session.RunFrame();
        return true;
      }
    }
    return false;
  };

  const int races = testsupport::StressRounds(4, 500);
  // The first races settle what a session keeps for good (templates, clips, the screens' first
  // layout) and the allocator's working set; the memory is measured from there.
  const int warmUp = testsupport::StressRounds(2, 50);
  for (int i = 0; i < warmUp; ++i) ASSERT_TRUE(race()) << "race " << i;
  const size_t heapAtStart = HeapInUse();
  const size_t residentAtStart = ResidentBytes();
  for (int i = warmUp; i < races; ++i) ASSERT_TRUE(race()) << "race " << i;
  const size_t heapAtEnd = HeapInUse();
  const size_t residentAtEnd = ResidentBytes();
  std::printf("%d races (%d to warm up): heap in use %zu -> %zu bytes, resident %zu -> %zu bytes\n",
              races, warmUp, heapAtStart, heapAtEnd, residentAtStart, residentAtEnd);
#if !defined(__SANITIZE_ADDRESS__)
  // The sanitizers' allocator keeps freed memory aside on purpose; the figures mean nothing there.
  constexpr size_t kMegabyte = size_t{1} << 20;
  EXPECT_LT(heapAtEnd, heapAtStart + kMegabyte);
  // The resident size settles only after some dozen races (the allocator's high-water mark).
  if (races >= 500) {
    EXPECT_LT(residentAtEnd, residentAtStart + kMegabyte);
  }
#endif
}

}  // namespace
