// Whole headless processes of the game binary, each from a fresh data folder: --version, the
// start-up to the menu, and a race of the basic fixture from the start to the finish. Each
// reports the CPU and wall time of the process and, for the race, how many times faster than
// real time the game ran. With DRAGRACE_BASELINE set to another build's binary, every figure
// is measured for that one too, in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchSupport.h"

namespace {

struct Program {
  const char* label;
  std::string path;
};

std::vector<Program> Programs() {
  std::vector<Program> out{{"this_build", DRAGRACE_BINARY}};
  if (const char* baseline = std::getenv("DRAGRACE_BASELINE"); baseline != nullptr && *baseline)
    out.push_back({"baseline", baseline});
  return out;
}

void Measure(benchmark::State& state, const std::string& program,
             const std::vector<std::string>& args, const std::string& script) {
  double cpu = 0, wall = 0, simulated = 0;
  for (auto _ : state) {
    bench::TempDir data;
    std::vector<std::string> all = args;
    if (!script.empty()) {
      all.insert(all.end(), {"--headless", "--script", "-", "--data-dir", data.path().string()});
    }
    const bench::ProcessRun run = bench::RunProcess(program, all, script);
    if (run.status != 0) {
      state.SkipWithError("the program failed");
      return;
    }
    state.SetIterationTime(run.wallSeconds);
    cpu += run.cpuSeconds;
    wall += run.wallSeconds;
    if (auto t = bench::Printed(run.out, "time")) simulated += *t;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = 1000 * cpu / n;
  state.counters["wall_ms"] = 1000 * wall / n;
  if (simulated > 0) state.counters["xRealTime_cpu"] = simulated / cpu;
}

constexpr const char* kToMenu = "until scene == Menu\n";
constexpr const char* kRace =
    "until race.hasPlayerFinished == true 120\nprint time\nprint race.playerTime\n";

void Register() {
  const std::string fixture = std::string(DRAGRACE_TEST_FIXTURES) + "/race-basic";
  for (const Program& p : Programs()) {
    const std::string label = p.label;
    benchmark::RegisterBenchmark(
        ("Process/version/" + label).c_str(),
        [p](benchmark::State& s) { Measure(s, p.path, {"--version"}, ""); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(30);
    benchmark::RegisterBenchmark(("Process/to_menu/" + label).c_str(),
                                 [p](benchmark::State& s) { Measure(s, p.path, {}, kToMenu); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::RegisterBenchmark(
        ("Process/race_basic/" + label).c_str(),
        [p, fixture](benchmark::State& s) {
          Measure(s, p.path, {"--race", "1", "--car", "0", "--content", fixture}, kRace);
        })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
  }
}

const bool kRegistered = (Register(), true);

}  // namespace
