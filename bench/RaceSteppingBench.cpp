// Steps a running race in-process, headless, with the shipped content: frames per second and
// how many times faster than real time. A long race is measured at its start, middle and end,
// so a per-frame cost that grows with the distance driven shows as unequal ratios.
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

BENCHMARK_CAPTURE(SteppingAt, shipped_race, 1.0f, 0.0f)->Iterations(kFrames);
BENCHMARK_CAPTURE(SteppingAt, long_race_start, 16.5f, 0.0f)->Iterations(kFrames);
BENCHMARK_CAPTURE(SteppingAt, long_race_middle, 16.5f, 45.0f)->Iterations(kFrames);
BENCHMARK_CAPTURE(SteppingAt, long_race_end, 16.5f, 85.0f)->Iterations(kFrames);

BENCHMARK_MAIN();
