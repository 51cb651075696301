// The first frame of a race in a window (everything the drawer meets for the first time),
// and the frames after it, with whatever drawing the desktop backend does. Needs a display
// (make bench starts a virtual one when there is none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "BenchSupport.h"

namespace {

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// frame: 0 the race scene's first frame, n the n-th frame after it.
void WindowRaceFrame(benchmark::State& state, int frame) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display");
    return;
  }
  for (auto _ : state) {
    auto content = bench::ShippedContent();
    bench::TempDir data;
    app::SessionSettings settings;
    settings.dataDir = data.path();
    std::string error;
    auto backend = platform::CreateDesktopBackend(platform::BackendSettings{}, error);
    if (!backend) {
      state.SkipWithError(error.c_str());
      return;
    }
    app::Session session(settings, content, std::move(backend));
    session.runtime().log().SetEchoToStderr(false);
    session.runtime().AddModule(std::make_unique<app::DirectRaceEntry>(content, 1, 0));
    for (int i = 0; i < 1000 && session.runtime().activeScene().name() != "Level 1"; ++i)
      session.RunFrame();
    for (int i = 0; i < frame; ++i) session.RunFrame();
    const auto start = std::chrono::steady_clock::now();
    session.RunFrame();
    state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
  }
}

}  // namespace

BENCHMARK_CAPTURE(WindowRaceFrame, first, 0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(WindowRaceFrame, after_120, 120)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
