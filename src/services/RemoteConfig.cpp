/*
 * Logs the configuration record as compact JSON on creation and checks on request whether a fetch
 * has ended.
 */
#include "services/RemoteConfig.h"

#include <chrono>

#include "platform/core/Runtime.h"
#include "platform/json/JsonRecordWriter.h"

namespace game {

void RemoteConfig::OnCreate() {
  runtime().log().Info(
      "json:" + platform::JsonRecordWriter::Text(allConfigData, platform::JsonStyle::Compact));
}

void RemoteConfig::FetchComplete(const std::shared_future<void>& fetchTask) {
  // The zero wait polls without blocking. An invalid future counts as unfinished.
  const bool done =
      fetchTask.valid() && fetchTask.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  if (!done) runtime().log().Error("Retrieval hasn't finished.");
}

}  // namespace game
