#pragma once
// A small configuration record, written to the log when the component is created.
#include <future>
#include <string_view>

#include "platform/core/Component.h"

namespace game {

class RemoteConfig : public platform::ComponentOf<RemoteConfig> {
 public:
  static constexpr std::string_view kTypeName = "RemoteConfig";

  struct ConfigData {
    float gameVersion = 0;

    void Describe(platform::Fields f) { f("gameVersion", gameVersion); }
  };

  ConfigData allConfigData;

  // Logs an error while the fetch has not finished; otherwise nothing.
  void FetchComplete(const std::shared_future<void>& fetchTask);

  void Describe(platform::Fields f) override { f("allConfigData", allConfigData); }
  void OnCreate() override;
};

}  // namespace game
