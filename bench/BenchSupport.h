#pragma once
// What the benchmarks share: a headless race run in-process with the shipped content, and
// the ratio to real time as a counter.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ContentPaths.h"
#include "app/Session.h"
#include "app/content/GameContent.h"
#include "app/scenes/DirectRaceEntry.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "race/GameManager.h"

namespace bench {

// A folder below the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "dragrace-bench-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    path_ = mkdtemp(buf.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::shared_ptr<const app::GameContent> ShippedContent(float finishScale = 1.0f) {
  auto content = std::make_shared<app::GameContent>(app::LoadGameContent(*app::ShippedAssets()));
  content->data.race.finishFlagDistance *= finishScale;
  return content;
}

// A race of the first car in the automatic gearbox mode with the gas held, as a player
// drives it, entered the way the command line's --race enters it.
class RaceRun {
 public:
  static constexpr int kAutomatic = 3;

  // finishScale stretches the road: 1 is the shipped race.
  explicit RaceRun(float finishScale = 1.0f) {
    auto content = ShippedContent(finishScale);
    app::SessionSettings settings;
    settings.dataDir = data_.path();
    session_ = std::make_unique<app::Session>(
        settings, content,
        std::make_unique<platform::HeadlessBackend>(platform::BackendSettings{}));
    session_->runtime().log().SetEchoToStderr(false);
    session_->runtime().AddModule(std::make_unique<app::DirectRaceEntry>(content, kAutomatic, 0));
  }

  platform::Runtime& runtime() { return session_->runtime(); }
  double frameTime() const { return 1.0 / 60.0; }
  void Frame() { session_->RunFrame(); }

  game::GameManager* race() { return runtime().FindComponent<game::GameManager>(); }
  bool started() {
    game::GameManager* gm = race();
    return gm != nullptr && gm->gameStarted;
  }
  bool finished() {
    game::GameManager* gm = race();
    return gm != nullptr && gm->hasPlayerFinished;
  }
  float raceTime() {
    game::GameManager* gm = race();
    return gm == nullptr ? 0.0f : gm->playerTime;
  }
  // Frames until the race has started, then the gas pedal is held down.
  void UntilStarted() {
    for (int i = 0; i < 1'000'000 && !started(); ++i) Frame();
    if (game::GameManager* gm = race()) gm->PressGasUIButton("+");
  }
  // Frames until the race has run for the given seconds since its start (or has finished).
  void UntilRaceTime(float seconds) {
    if (!started()) UntilStarted();
    while (!finished() && raceTime() < seconds) Frame();
  }

 private:
  TempDir data_;
  std::unique_ptr<app::Session> session_;
};

// Counters: simulated seconds per second of CPU and wall time.
inline void ReportRealTime(benchmark::State& state, double simulatedSecondsPerIteration) {
  state.counters["xRealTime"] =
      benchmark::Counter(simulatedSecondsPerIteration * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace bench
