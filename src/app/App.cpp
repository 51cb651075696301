/*
 * Turns the command line into one run of the program and its exit status. Main parses the options,
 * answers help and version itself and passes the rest to Run, which loads the content, parses the
 * script, picks the data folder and opens the backend before it builds a Session from them.
 * Telemetry and a direct race are then added to the session's runtime, and either the script or a
 * plain frame loop drives the frames. A setup step that fails prints its reason to standard error
 * and returns before the first frame.
 */
#include "app/App.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <tuple>

#include "app/CommandLine.h"
#include "app/ContentPaths.h"
#include "app/Session.h"
#include "app/TelemetryCsvFile.h"
#include "app/automation/Script.h"
#include "app/automation/ScriptRunner.h"
#include "app/content/GameContent.h"
#include "app/scenes/DirectRaceEntry.h"
#include "platform/backend/DesktopModule.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/TerminalText.h"

namespace app {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// The message can quote raw arguments, so it goes through TerminalSafe before it is printed.
int Usage(const std::string& message) {
  std::cerr << "dragrace: " << platform::TerminalSafe(message) << "\n" << UsageText();
  return kExitUsage;
}

// Reads the whole script before anything runs; "-" reads standard input up to its end. False means
// the file could not be opened: error is then set and text is left as it was. An empty script is
// no failure.
bool ReadScript(const std::string& name, std::string& text, std::string& error) {
  std::ostringstream s;
  if (name == "-") {
    s << std::cin.rdbuf();
  } else {
    std::ifstream in(name, std::ios::binary);
    if (!in) {
      error = "cannot read the script " + name;
      return false;
    }
    s << in.rdbuf();
  }
  text = s.str();
  return true;
}

// A null result means failure, with the reason in error; only the desktop branch can give one.
std::unique_ptr<platform::Backend> MakeBackend(const Options& o, std::string& error) {
  platform::BackendSettings settings;
  settings.fixedFrameTime = o.frameDt;
  settings.fixedFrameTimeInWindow = o.frameDtGiven;
  settings.safeArea = o.safeArea;
  // Without --window-size the width and height keep the defaults of BackendSettings.
  if (o.windowSize) std::tie(settings.width, settings.height) = *o.windowSize;
  settings.uncappedFrames = o.uncapped;
  if (o.headless) return std::make_unique<platform::HeadlessBackend>(settings);
  return platform::OpenDesktopBackend(settings, error);
}

// The run is over: every component has its last calls and every write still on its way
// reaches the disk (Runtime::Close). A headless run then leaves its memory to the system at
// exit instead of freeing it object by object, which is a good part of a short run's time; a
// window run frees it all, its backend closing the window and the sound device on the way.
// Builds that check for leaks free everything too.
int End(std::unique_ptr<Session> session, bool headless, int status) {
  // Close has to come before the release below, because a released session never runs its
  // destructor.
  session->runtime().Close();
#if !defined(__SANITIZE_ADDRESS__)
  // release() gives up ownership without deleting. A window run skips it, so its session is
  // destroyed when the parameter's life ends.
  if (headless) static_cast<void>(session.release());
#else
  static_cast<void>(headless);
#endif
  return status;
}

int Run(const Options& o) {
  // Content first: invalid content stops the game before anything else happens.
  std::filesystem::path contentDir;
  // A folder given with --content is used as it stands, with no falling back to the shipped assets
  // if it turns out invalid.
  if (o.content) {
    contentDir = *o.content;
  } else if (auto shipped = ShippedAssets()) {
    contentDir = *shipped;
  } else {
    std::cerr << "dragrace: the shipped game content was not found; give --content DIR\n";
    return kExitUsage;
  }
  std::shared_ptr<const GameContent> content;
  try {
    content = std::make_shared<const GameContent>(LoadGameContent(contentDir));
  } catch (const platform::JsonError& e) {
    std::cerr << "dragrace: invalid content in " << platform::TerminalSafe(contentDir.string())
              << ": " << platform::TerminalSafe(e.message()) << "\n";
    return kExitUsage;
  }

  std::vector<Command> commands;
  if (o.script) {
    std::string text, error;
    if (!ReadScript(*o.script, text, error)) return Usage(error);
    try {
      // Parsing the whole script here means a syntax error in its last command still stops the run
      // before a window opens or the data folder is created. It returns 1, while an unreadable
      // script file returns 2.
      commands = ParseScript(text);
    } catch (const ScriptError& e) {
      std::cerr << platform::TerminalSafe(e.what()) << "\n";
      return kExitFailed;
    }
  }

  std::filesystem::path dataDir;
  if (o.dataDir) {
    dataDir = *o.dataDir;
  } else if (auto d = DefaultDataDir()) {
    dataDir = *d;
  } else {
    return Usage("no data folder: neither XDG_DATA_HOME nor HOME is set; give --data-dir");
  }

  std::string error;
  auto backend = MakeBackend(o, error);
  if (!backend) {
    std::cerr << "dragrace: " << error << "\n";
    return kExitUsage;
  }

  SessionSettings settings;
  settings.dataDir = dataDir;
  // Headless runs repeat exactly: seed 1 unless told otherwise. A player's game differs.
  settings.seed =
      o.seed ? *o.seed : (o.headless ? 1u : static_cast<uint32_t>(std::random_device{}()));
  std::unique_ptr<Session> session;
  try {
    // content is copied, not moved, since DirectRaceEntry below needs it too. The constructor
    // throws a runtime_error when the data folder cannot be created or used, and it loads scene 0
    // before it returns.
    session = std::make_unique<Session>(settings, content, std::move(backend));
  } catch (const platform::JsonError& e) {
    std::cerr << "dragrace: invalid content in " << platform::TerminalSafe(contentDir.string())
              << ": " << platform::TerminalSafe(e.message()) << "\n";
    return kExitUsage;
  } catch (const std::runtime_error& e) {
    std::cerr << "dragrace: " << platform::TerminalSafe(e.what()) << "\n";
    return kExitUsage;
  }

  if (o.telemetry) {
    auto file = TelemetryCsvFile::Create(*o.telemetry, error);
    if (!file) {
      std::cerr << "dragrace: " << error << "\n";
      return kExitUsage;
    }
    session->runtime().AddResource(std::string(game::TelemetrySink::kResourceName),
                                   std::move(file));
  }

  // The car falls back to index 0. ParseCommandLine has already refused --car without --race, so
  // no car choice is dropped here.
  if (o.raceMode) {
    session->runtime().AddModule(
        std::make_unique<DirectRaceEntry>(content, *o.raceMode, o.raceCar.value_or(0)));
  }

  int status = kExitOk;
  // With a script the runner decides when the run ends and with which status. The loop is reached
  // only with a window, as Main refuses --headless without a script, and it ends once the window
  // is closed or the runtime is asked to quit.
  if (o.script) {
    ScriptRunner runner(*session, std::cout, std::cerr);
    status = runner.Run(commands);
  } else {
    while (!session->quit()) session->RunFrame();
  }
  return End(std::move(session), o.headless, status);
}

}  // namespace

int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  Options o;
  try {
    // The whole line is parsed before help or version is answered, so "--help --bogus" is a usage
    // error and prints no help to standard output.
    o = ParseCommandLine(args);
  } catch (const UsageError& e) {
    return Usage(e.what());
  }
  if (o.help) {
    std::cout << UsageText();
    return kExitOk;
  }
  if (o.version) {
    std::cout << "dragrace " << DRAGRACE_VERSION << "\n";
    return kExitOk;
  }
  // Checked after help and version, so "--headless --version" still prints the version.
  if (o.headless && !o.script)
    return Usage("--headless needs --script (FILE or -): without one the run would never end");
  try {
    // Run handles the failures it expects itself; other standard exceptions end here with status 1
    // instead of terminating the process.
    return Run(o);
  } catch (const std::exception& e) {
    std::cerr << "dragrace: internal error: " << platform::TerminalSafe(e.what()) << "\n";
    return kExitFailed;
  }
}

}  // namespace app
