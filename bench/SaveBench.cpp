// What a save of the progress costs the frame that saves: handing the record to the writer
// thread (the game's way), side by side with writing the file on the frame itself.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "platform/services/Services.h"
#include "progress/GameAssets.h"
#include "progress/GameDataFile.h"

namespace {

// A session at the menu with the shipped content.
struct MenuRun {
  bench::TempDir data;
  std::unique_ptr<app::Session> session;
  MenuRun() {
    auto content = bench::ShippedContent();
    app::SessionSettings settings;
    settings.dataDir = data.path();
    session = std::make_unique<app::Session>(
        settings, content,
        std::make_unique<platform::HeadlessBackend>(platform::BackendSettings{}));
    session->runtime().log().SetEchoToStderr(false);
    for (int i = 0; i < 100 && session->runtime().activeScene().buildIndex() != 1; ++i)
      session->RunFrame();
    session->RunFrame();
  }
  platform::Runtime& rt() { return session->runtime(); }
};

void SaveOnTheWriterThread(benchmark::State& state) {
  MenuRun run;
  auto& values = game::GameAssets::Load(run.rt())->valuesToSave;
  auto& services = *run.rt().module<platform::Services>();
  for (auto _ : state) {
    game::GameAssets::SaveDataToFile(run.rt(), values);
    state.PauseTiming();
    services.FlushWrites();  // the next save finds the writer idle, as a later frame would
    state.ResumeTiming();
  }
}

void SaveOnTheFrame(benchmark::State& state) {
  MenuRun run;
  auto& values = game::GameAssets::Load(run.rt())->valuesToSave;
  for (auto _ : state) game::GameDataFile::Save(run.data.path(), values, run.rt().log());
}

}  // namespace

BENCHMARK(SaveOnTheWriterThread)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(SaveOnTheFrame)->Unit(benchmark::kMicrosecond)->Iterations(200);
