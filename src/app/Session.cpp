#include "app/Session.h"

#include <stdexcept>
#include <system_error>

#include "app/scenes/BuildList.h"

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
  rt.log().OpenFile(dataDir_ / "log.txt");
  rt.random().Seed(settings.seed);
  for (const std::string& w : content_->warnings) rt.log().Warning(w);

  keys_ = &rt.AddModule(std::make_unique<platform::KeyMap>());
  // The backend comes last: it presents what the other modules have finished.
  backend_ = &rt.AddModule(std::move(backend));

  RegisterScenes(rt, content_);
  rt.LoadSceneNow(0);
}

Session::~Session() {
  if (backend_ != nullptr) backend_->StopAudio();
}

void Session::RunFrame() {
  backend_->PollEvents(*this);
  if (quit()) return;
  runtime_->RunFrame(backend_->NextFrameTime());
}

bool Session::quit() const { return windowClosed_ || runtime_->quitRequested(); }

std::optional<std::string> Session::StoredSetting(std::string_view) const { return std::nullopt; }

void Session::PointerDown(platform::Vec2) {}
void Session::PointerUp(platform::Vec2) {}
void Session::PointerMove(platform::Vec2) {}

void Session::Key(std::string_view name, bool down) { keys_->Key(name, down); }

void Session::AppPause(bool paused) { runtime_->SendAppPause(paused); }
void Session::AppFocus(bool focused) { runtime_->SendAppFocus(focused); }
void Session::QuitRequested() { windowClosed_ = true; }

}  // namespace app
