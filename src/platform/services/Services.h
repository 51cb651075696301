#pragma once
// The engine layer's services as one runtime module: the stored-settings store, the
// localization package, the account settings, and the platform's services as this desktop
// build has them (ads, social SDK, local notifications, share sheet, web addresses, device
// and application). Game code reaches it with runtime().module<platform::Services>().
//
// With a backend (the window or headless device) the services pass through it: the screen
// size and safe area are read from it at the start of every frame, quality, vertical sync
// and screen sleep go to it, the clipboard and web addresses are its own.
//
// Per frame (end of frame): the localization initialisation completes one frame after it
// started, advert loading advances on the unscaled clock, finished opener processes are
// collected.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/json/JsonError.h"
#include "platform/services/AccountSettings.h"
#include "platform/services/AdMediation.h"
#include "platform/services/Application.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Device.h"
#include "platform/services/FileWriter.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Localization.h"
#include "platform/services/SaveStatus.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/SocialSdk.h"
#include "platform/services/UrlOpener.h"

namespace platform {

class Backend;

struct ServicesOptions {
  ServicesOptions() = default;
  ServicesOptions(std::filesystem::path data, std::filesystem::path content)
      : dataFolder(std::move(data)), contentFolder(std::move(content)) {}

  std::filesystem::path dataFolder;     // created when missing
  std::filesystem::path contentFolder;  // holds localization/ and services.json
  // The account settings file; empty: services.json in the content folder.
  std::filesystem::path accountSettingsFile;
  // Launch: web addresses open in the browser (window runs); RecordOnly: logged only.
  UrlOpener::Mode urlMode = UrlOpener::Mode::RecordOnly;
  // The screen until a backend reports its own.
  int screenWidth = 1280;
  int screenHeight = 720;
  // A safe area given on the command line (tests of the safe-area fitting); it holds over
  // what the backend reports.
  std::optional<Rect> safeAreaOverride;
};

class Services : public RuntimeModule {
 public:
  // Prepares the data folder, loads the stored settings, the notification schedule and the
  // content the services read, and starts the localization package's initialisation.
  // Nothing (with the fault) for malformed content or a data folder that cannot be made.
  static std::unique_ptr<Services> Create(Runtime& runtime, const ServicesOptions& options,
                                          JsonError& fault);
  ~Services() override;

  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  const AccountSettings& account() const { return account_; }
  SettingsStore& settings() { return settings_; }
  // Whether the data folder's files could be written (the game tells the player when not).
  SaveStatus& saveStatus() { return saveStatus_; }
  // Writes the data folder's files off the frame (the stored settings once per frame at most).
  FileWriter& writer() { return writer_; }
  // Writes what changed and waits for every write handed over (at exit, before a scene
  // loads, before a file is read back).
  void FlushWrites();
  Localization& localization() { return localization_; }
  AdMediation& ads() { return ads_; }
  SocialSdk& social() { return social_; }
  LocalNotifications& notifications() { return notifications_; }
  // These pass through the backend once the runtime has one (see ConnectBackend).
  ShareSheet& share() {
    ConnectedBackend();
    return share_;
  }
  UrlOpener& urls() {
    ConnectedBackend();
    return urls_;
  }
  Device& device() {
    ConnectedBackend();
    return device_;
  }
  Application& application() {
    ConnectedBackend();
    return application_;
  }
  Clipboard& clipboard() {
    ConnectedBackend();
    return *clipboard_;
  }
  // The desktop backend puts in the window system's clipboard.
  void SetClipboard(std::unique_ptr<Clipboard> clipboard);

  // Routes the device, clipboard and web addresses through the backend. Done by itself when
  // the runtime has a backend module, at the first use of those services or the first frame.
  void ConnectBackend(Backend& backend);
  Backend* backend() const { return backend_; }

  void BeginFrame(Runtime& runtime) override;
  void EndFrame(Runtime& runtime) override;
  void SceneUnloading(Runtime& runtime) override;
  void RunEnding(Runtime& runtime) override;

 private:
  void ReadScreen();
  Backend* ConnectedBackend();

  Services(Runtime& runtime, const ServicesOptions& options, AccountSettings account);

  std::filesystem::path dataFolder_;
  AccountSettings account_;
  SaveStatus saveStatus_;
  FileWriter writer_;
  SettingsStore settings_;
  Localization localization_;
  AdMediation ads_;
  SocialSdk social_;
  LocalNotifications notifications_;
  std::unique_ptr<Clipboard> clipboard_;
  ShareSheet share_;
  UrlOpener urls_;
  Device device_;
  Application application_;
  Runtime& runtime_;
  Backend* backend_ = nullptr;
};

}  // namespace platform
