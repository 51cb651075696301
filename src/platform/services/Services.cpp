#include "platform/services/Services.h"

#include "platform/services/DataFolder.h"

namespace platform {

Services::Services(Runtime& runtime, const ServicesOptions& options, AccountSettings account)
    : dataFolder_(options.dataFolder),
      account_(std::move(account)),
      settings_(SettingsStore::InFolder(options.dataFolder, &runtime.log())),
      ads_(runtime.log()),
      social_(runtime.log()),
      notifications_(options.dataFolder / LocalNotifications::kFileName, runtime.log()),
      clipboard_(std::make_unique<MemoryClipboard>()),
      share_(*clipboard_, runtime.log()),
      urls_(runtime.log(), options.urlMode),
      device_(options.screenWidth, options.screenHeight, account_.qualityLevels,
              account_.defaultQualityLevel),
      application_(runtime, urls_) {
  ads_.SetLoadDelay(account_.ads.loadDelaySeconds);
  ads_.Advance(runtime.time().unscaledTimeAsDouble());
  social_.SetAppId(account_.social.appId);
  device_.SetSafeAreaOverride(options.safeAreaOverride);
}

Services::~Services() = default;

std::unique_ptr<Services> Services::Create(Runtime& runtime, const ServicesOptions& options,
                                           ContentFault& fault) {
  std::string error;
  if (!DataFolder::Ensure(options.dataFolder, &error)) {
    fault = {options.dataFolder.string(), "", error};
    return nullptr;
  }
  AccountSettings account;
  const std::filesystem::path accountFile = options.accountSettingsFile.empty()
                                                ? options.contentFolder / AccountSettings::kFileName
                                                : options.accountSettingsFile;
  if (auto f = AccountSettings::Load(accountFile, account, &runtime.log())) {
    fault = std::move(*f);
    return nullptr;
  }
  std::unique_ptr<Services> services(new Services(runtime, options, std::move(account)));
  if (auto f = services->localization_.LoadFromContent(options.contentFolder, &runtime.log())) {
    fault = std::move(*f);
    return nullptr;
  }
  services->localization_.StartInitialisation(runtime.time().frameCount());
  return services;
}

void Services::SetClipboard(std::unique_ptr<Clipboard> clipboard) {
  if (!clipboard) return;
  clipboard_ = std::move(clipboard);
  share_.SetClipboard(*clipboard_);
}

void Services::EndFrame(Runtime& runtime) {
  localization_.AdvanceFrame(runtime.time().frameCount());
  ads_.Advance(runtime.time().unscaledTimeAsDouble());
  urls_.ReapChildren();
}

}  // namespace platform
