// Steps a running race in-process, headless, with the shipped content: frames per second and
// how many times faster than real time. A long race (about 100 s) is measured at its start,
// middle and end, so a per-frame cost that grows with the distance driven shows as unequal
// ratios; a whole 10 s race and a whole 100 s race compare what they cost from the scene
// load to the finish.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

namespace {

constexpr int kFrames = 600;  // ten seconds of race per measurement

void SteppingAt(benchmark::State& state, float finishScale, float raceSeconds) {
  bench::RaceRun run(finishScale);
  run.UntilRaceTime(raceSeconds);
  for (auto _ : state) run.Frame();
  bench::ReportRealTime(state, run.frameTime());
  state.counters["raceTime"] = run.raceTime();
  state.counters["finished"] = run.finished() ? 1 : 0;
}

}  // namespace

// From the race scene's load to the player's finish.
void WholeRace(benchmark::State& state, float finishScale) {
  double simulated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::RaceRun run(finishScale);
    for (int i = 0; i < 100000 && run.race() == nullptr; ++i) run.Frame();
    const double start = run.runtime().time().unscaledTimeAsDouble();
    state.ResumeTiming();
    run.UntilStarted();
    while (!run.finished()) run.Frame();
    simulated += run.runtime().time().unscaledTimeAsDouble() - start;
    state.counters["raceTime"] = run.raceTime();
  }
  state.counters["xRealTime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(SteppingAt, shipped_race, 1.0f, 0.0f)->Iterations(kFrames);
BENCHMARK_CAPTURE(SteppingAt, long_race_start, 13.0f, 0.0f)->Iterations(kFrames);
BENCHMARK_CAPTURE(SteppingAt, long_race_middle, 13.0f, 45.0f)->Iterations(kFrames);
BENCHMARK_CAPTURE(SteppingAt, long_race_end, 13.0f, 85.0f)->Iterations(kFrames);

BENCHMARK_CAPTURE(WholeRace, ten_seconds, 1.0f)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(WholeRace, hundred_seconds, 13.0f)->Unit(benchmark::kMillisecond)->Iterations(3);
