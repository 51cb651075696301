#include "services/RemoteConfig.h"

#include <chrono>

#include "platform/core/RecordJsonWriter.h"
#include "platform/core/Runtime.h"

namespace game {

void RemoteConfig::OnCreate() {
  runtime().log().Info("json:" + platform::RecordJsonWriter::Write(allConfigData).dump());
}

void RemoteConfig::FetchComplete(const std::shared_future<void>& fetchTask) {
  const bool done =
      fetchTask.valid() && fetchTask.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  if (!done) runtime().log().Error("Retrieval hasn't finished.");
}

}  // namespace game
