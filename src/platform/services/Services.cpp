#include "platform/services/Services.h"

#include "platform/services/DataFolder.h"

namespace platform {

Services::Services(Runtime& runtime, const ServicesOptions& options)
    : dataFolder_(options.dataFolder),
      settings_(SettingsStore::InFolder(options.dataFolder, &runtime.log())) {}

std::unique_ptr<Services> Services::Create(Runtime& runtime, const ServicesOptions& options,
                                           ContentFault& fault) {
  std::string error;
  if (!DataFolder::Ensure(options.dataFolder, &error)) {
    fault = {options.dataFolder.string(), "", error};
    return nullptr;
  }
  std::unique_ptr<Services> services(new Services(runtime, options));
  if (auto f = services->localization_.LoadFromContent(options.contentFolder, &runtime.log())) {
    fault = std::move(*f);
    return nullptr;
  }
  services->localization_.StartInitialisation(runtime.time().frameCount());
  return services;
}

void Services::EndFrame(Runtime& runtime) {
  localization_.AdvanceFrame(runtime.time().frameCount());
}

}  // namespace platform
