#pragma once
// What the benchmarks share: a headless race run in-process with the shipped content, and
// the ratio to real time as a counter.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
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

// One run of a program: its wall time, the CPU time it used (user and system) and what it
// printed.
struct ProcessRun {
  double wallSeconds = 0;
  double cpuSeconds = 0;
  int status = -1;
  std::string out;
};

// Runs program with args, the text on its standard input, its output in a file.
inline ProcessRun RunProcess(const std::string& program, const std::vector<std::string>& args,
                             const std::string& input) {
  TempDir scratch;
  const std::string inFile = (scratch.path() / "in.txt").string();
  const std::string outFile = (scratch.path() / "out.txt").string();
  std::ofstream(inFile, std::ios::binary) << input;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, inFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  ProcessRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ) != 0) {
    posix_spawn_file_actions_destroy(&files);
    return run;
  }
  posix_spawn_file_actions_destroy(&files);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(outFile, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  run.out = text.str();
  return run;
}

// The value of "PATH = VALUE" in a script's printed lines.
inline std::optional<double> Printed(const std::string& out, const std::string& path) {
  const std::string key = path + " = ";
  const size_t at = out.find(key);
  if (at == std::string::npos) return std::nullopt;
  return std::stod(out.substr(at + key.size()));
}

// Counters: simulated seconds per second of CPU and wall time.
inline void ReportRealTime(benchmark::State& state, double simulatedSecondsPerIteration) {
  state.counters["xRealTime"] =
      benchmark::Counter(simulatedSecondsPerIteration * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace bench
