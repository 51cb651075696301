#pragma once
// The engine layer's services as one runtime module: the stored-settings store and the
// localization package now; the platform stand-ins (ads, social, notifications, share sheet,
// web addresses, device) join it. Game code reaches it with runtime().module<Services>().
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/services/ContentFault.h"
#include "platform/services/Localization.h"
#include "platform/services/SettingsStore.h"

namespace platform {

struct ServicesOptions {
  std::filesystem::path dataFolder;     // created when missing
  std::filesystem::path contentFolder;  // holds localization/
};

class Services : public RuntimeModule {
 public:
  // Prepares the data folder, loads the stored settings and the content the services read,
  // and starts the localization package's initialisation. Nothing (with the fault in
  // fault) for malformed content or a data folder that cannot be made.
  static std::unique_ptr<Services> Create(Runtime& runtime, const ServicesOptions& options,
                                          ContentFault& fault);

  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  SettingsStore& settings() { return settings_; }
  Localization& localization() { return localization_; }

  void EndFrame(Runtime& runtime) override;

 private:
  Services(Runtime& runtime, const ServicesOptions& options);

  std::filesystem::path dataFolder_;
  SettingsStore settings_;
  Localization localization_;
};

}  // namespace platform
