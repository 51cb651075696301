/*
 * Builds the services, ties them to the runtime's frame and scene events, and routes some of them
 * through a backend. Create prepares the data folder and account settings before constructing,
 * then loads the languages and starts their initialisation. The backend is looked up on demand by
 * ConnectedBackend, and the first one found is wired in once and kept. Setting changes are handed
 * to the writer at the end of each frame, while FlushWrites also waits for them at scene unloads,
 * at the end of the run and on destruction.
 */
#include "platform/services/Services.h"

#include "platform/backend/Backend.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataFolder.h"

namespace platform {

namespace {

// The backend's clipboard behind the services' clipboard interface.
class BackendClipboard : public Clipboard {
 public:
  explicit BackendClipboard(Backend& backend) : backend_(backend) {}
  bool SetText(std::string_view text) override {
    backend_.SetClipboardText(text);
    return true;
  }
  std::string GetText() const override { return backend_.ClipboardText(); }

 private:
  Backend& backend_;
};

// Without a backend (tests of the services alone) the device offers these levels.
std::vector<std::string> StandInQualityLevels() { return {"Low", "Medium", "High"}; }

}  // namespace

Services::Services(Runtime& runtime, const ServicesOptions& options, AccountSettings account)
    : dataFolder_(options.dataFolder),
      account_(std::move(account)),
      settings_(SettingsStore::InFolder(options.dataFolder, &runtime.log(), &saveStatus_)),
      ads_(runtime.log()),
      social_(runtime.log()),
      notifications_(options.dataFolder / LocalNotifications::kFileName, runtime.log()),
      clipboard_(std::make_unique<MemoryClipboard>()),
      share_(*clipboard_, runtime.log()),
      urls_(runtime.log(), options.urlMode),
      device_(options.screenWidth, options.screenHeight, StandInQualityLevels(), 2),
      application_(runtime, urls_),
      runtime_(runtime) {
  // The store writes through writer_, which is declared before it and so is destroyed after it.
  settings_.WriteThrough(&writer_);
  ads_.SetLoadDelay(account_.ads.loadDelaySeconds);
  ads_.Advance(runtime.time().unscaledTimeAsDouble());
  social_.SetAppId(account_.social.appId);
  device_.SetSafeAreaOverride(options.safeAreaOverride);
}

// Runs while all members still exist; they are destroyed only after this body.
Services::~Services() { FlushWrites(); }

void Services::FlushWrites() {
  // The changes must be handed over first, or Flush would not wait for them.
  settings_.WriteChanges();
  writer_.Flush();
}

void Services::SceneUnloading(Runtime&) { FlushWrites(); }
void Services::RunEnding(Runtime&) { FlushWrites(); }

std::unique_ptr<Services> Services::Create(Runtime& runtime, const ServicesOptions& options,
                                           JsonError& fault) {
  std::string error;
  if (!DataFolder::Ensure(options.dataFolder, &error)) {
    fault = JsonError(options.dataFolder.string(), "", error);
    return nullptr;
  }
  // A run killed in the middle of a save leaves its temporary file behind.
  if (const size_t stale = AtomicFile::RemoveStaleTemporaries(options.dataFolder); stale > 0) {
    runtime.log().Info("Removed " + std::to_string(stale) +
                       " temporary file(s) an interrupted save left in the data folder.");
  }
  AccountSettings account;
  const std::filesystem::path accountFile = options.accountSettingsFile.empty()
                                                ? options.contentFolder / AccountSettings::kFileName
                                                : options.accountSettingsFile;
  if (auto f = AccountSettings::Load(accountFile, account, &runtime.log())) {
    fault = std::move(*f);
    return nullptr;
  }
  // The constructor is private, so std::make_unique can't be used here.
  std::unique_ptr<Services> services(new Services(runtime, options, std::move(account)));
  if (auto f = services->localization_.LoadFromContent(options.contentFolder, &runtime.log())) {
    fault = std::move(*f);
    return nullptr;
  }
  // Comes after loading, so a listener told of the completion finds the languages in place. The
  // current frame is the start, so completion waits for the end of a later one.
  services->localization_.StartInitialisation(runtime.time().frameCount());
  return services;
}

void Services::SetClipboard(std::unique_ptr<Clipboard> clipboard) {
  if (!clipboard) return;
  // This destroys the old clipboard, to which share_ still refers, so the next line must follow
  // before share_ is used. A null clipboard is refused above because clipboard() dereferences the
  // pointer.
  clipboard_ = std::move(clipboard);
  share_.SetClipboard(*clipboard_);
}

void Services::ConnectBackend(Backend& backend) {
  // A second call changes nothing, which also keeps the listeners below from being added twice.
  if (backend_ != nullptr) return;
  backend_ = &backend;
  SetClipboard(std::make_unique<BackendClipboard>(backend));
  urls_.SetMode(UrlOpener::Mode::Launch);
  // The launcher and the listeners below hold a reference to the backend, so it must outlive their
  // use.
  urls_.SetLauncher([&backend](const std::string& url, std::string& why) {
    return backend.OpenAddress(url, why);
  });

  std::vector<std::string> names;
  for (int i = 0; i < backend.QualityLevelCount(); ++i)
    names.push_back(backend.QualityLevelName(i));
  // The backend's own values go into the device before the listeners are added, so taking them
  // over doesn't send them back to the backend.
  device_.ReplaceQualityLevels(std::move(names), backend.qualityLevel());
  device_.SetVSyncCount(backend.verticalSync() ? 1 : 0);
  device_.qualityLevelChanged().AddListener(
      [&backend](int level, bool) { backend.SetQualityLevel(level); });
  device_.vSyncCountChanged().AddListener(
      [&backend](int count) { backend.SetVerticalSync(count > 0); });
  // Every timeout other than kNeverSleep lets the screen sleep; its length is not passed on.
  device_.sleepTimeoutChanged().AddListener(
      [&backend](int timeout) { backend.SetScreenSleep(timeout != Device::kNeverSleep); });
  ReadScreen();
}

void Services::ReadScreen() {
  // Needs backend_ to be set; both callers make sure of that first.
  const Vec2 size = backend_->ScreenSize();
  const ScreenRect area = backend_->SafeArea();
  // The casts drop fractions, so 1279.5 becomes 1279.
  device_.SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
  device_.SetReportedSafeArea(Rect{area.x, area.y, area.width, area.height});
}

Backend* Services::ConnectedBackend() {
  if (backend_ == nullptr) {
    // Asked again on each call until the runtime has a backend, so one added after the services is
    // still picked up.
    if (Backend* backend = runtime_.module<Backend>()) ConnectBackend(*backend);
  }
  return backend_;
}

void Services::BeginFrame(Runtime&) {
  // Window size and safe area may change between frames (a resized or turned window).
  if (ConnectedBackend() != nullptr) ReadScreen();
}

void Services::EndFrame(Runtime& runtime) {
  // Hands over this frame's setting changes together, however many were made.
  settings_.WriteChanges();
  writer_.Deliver();
  // In the frame that started the initialisation this does nothing; the next frame's end completes
  // it.
  localization_.AdvanceFrame(runtime.time().frameCount());
  ads_.Advance(runtime.time().unscaledTimeAsDouble());
  urls_.ReapChildren();
}

}  // namespace platform
