#include "app/Session.h"

#include <stdexcept>
#include <system_error>

#include "app/scenes/BuildList.h"
#include "app/scenes/GameAssetsSetup.h"
#include "audio_text/StoredSettings.h"
#include "platform/audio/AudioModule.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/services/Services.h"
#include "platform/ui/UiModule.h"
#include "platform/view/ViewModule.h"

namespace app {

namespace fs = std::filesystem;

Session::Session(const SessionSettings& settings, std::shared_ptr<const GameContent> content,
                 std::unique_ptr<platform::Backend> backend)
    : dataDir_(settings.dataDir), content_(std::move(content)) {
  std::error_code ec;
  fs::create_directories(dataDir_, ec);
  if (ec || !fs::is_directory(dataDir_))
    throw std::runtime_error("cannot use the data folder " + dataDir_.string() + ": " +
                             (ec ? ec.message() : "not a folder"));

  runtime_ = std::make_unique<platform::Runtime>();
  platform::Runtime& rt = *runtime_;
  std::string logError;
  if (!rt.log().OpenFile(dataDir_ / kLogFile, &logError))
    rt.log().Warning("The log file cannot be used: " + logError);
  rt.random().Seed(settings.seed);
  for (const std::string& w : content_->warnings) rt.log().Warning(w);

  // The engine modules, in the order they take part in a frame; the backend comes last: it
  // presents what the others have finished.
  platform::Vec2 screen = backend->ScreenSize();
  ui_ = &rt.AddModule(std::make_unique<platform::UiModule>(rt, static_cast<int>(screen.x),
                                                           static_cast<int>(screen.y)));
  // After the interface: held keys follow the screen once the pointer's taps of the frame
  // have been dispatched.
  keys_ = &rt.AddModule(std::make_unique<platform::KeyMap>(*ui_));
  auto& audio = rt.AddModule(std::make_unique<platform::AudioModule>());
  std::string audioError;
  if (auto output = backend->OpenAudio(platform::Mixer::kDefaultSampleRate, audioError)) {
    audio.SetOutput(std::move(output));
  } else if (!backend->headless()) {
    rt.log().Warning("No sound: " + audioError);
  }
  // Nothing draws a headless run's scene: what is only for the eye is left out.
  rt.AddModule(std::make_unique<platform::ViewModule>()).SetSceneDrawn(!backend->headless());
  rt.AddModule(std::make_unique<platform::PhysicsModule>());
  // Stored settings in the data folder, the localization package from the content.
  platform::JsonError fault;
  auto services = platform::Services::Create(rt, {dataDir_, content_->folder}, fault);
  if (!services) throw fault;
  services_ = &rt.AddModule(std::move(services));
  SelectStoredLanguage();
  backend_ = &rt.AddModule(std::move(backend));

  std::vector<std::string> templateWarnings;
  RegisterGameAssets(rt, *content_, templateWarnings);
  for (const std::string& w : templateWarnings) rt.log().Warning(w);
  RegisterScenes(rt, content_);
  rt.LoadSceneNow(0);
}

Session::~Session() = default;

void Session::SelectStoredLanguage() {
  // The first scene writes texts before the language selector's change, which waits for the
  // localization package, comes through: the stored language answers them from the start.
  // The selector still restores and stores it as always; an index the list lacks is its
  // business.
  const int32_t stored =
      game::StoredSettings::Get(services_->settings(), game::StoredSettings::kLocaleKey);
  platform::Localization& localization = services_->localization();
  if (stored >= 0 && stored < static_cast<int32_t>(localization.availableLocales().size())) {
    localization.SelectLocale(stored);
  }
}

void Session::RunFrame() {
  backend_->PollEvents(*this);
  if (quit()) return;
  const float frameTime = backend_->NextFrameTime();
  if (inBackground_) {
    backgroundSeconds_ += frameTime;
    backend_->WaitInBackground();
    return;
  }
  runtime_->RunFrame(frameTime);
}

void Session::SetInBackground(bool background) {
  if (background) {
    runtime_->SendAppFocus(false);
    AppPause(true);
  } else {
    AppPause(false);
    runtime_->SendAppFocus(true);
  }
}

double Session::elapsed() const {
  return runtime_->time().unscaledTimeAsDouble() + backgroundSeconds_;
}

bool Session::quit() const { return windowClosed_ || runtime_->quitRequested(); }

std::optional<std::string> Session::StoredSetting(std::string_view key) const {
  return services_->settings().ValueText(key);
}

void Session::PointerDown(platform::Vec2 position) { ui_->PointerPress(position); }
void Session::PointerUp(platform::Vec2 position) { ui_->PointerRelease(position); }
void Session::PointerMove(platform::Vec2 position) { ui_->PointerMove(position); }

void Session::Key(std::string_view name, bool down) { keys_->Key(name, down); }

void Session::AppPause(bool paused) {
  inBackground_ = paused;
  runtime_->SendAppPause(paused);
}
void Session::AppFocus(bool focused) { runtime_->SendAppFocus(focused); }
void Session::QuitRequested() { windowClosed_ = true; }

}  // namespace app
