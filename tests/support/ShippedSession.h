// The whole game in the test's own process, headless, over the shipped content and a fresh data
// folder; scripts run through the same runner the command line uses.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/Session.h"
#include "app/automation/ScriptRunner.h"
#include "app/content/GameContent.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "support/RunGame.h"

namespace apptest {

struct ShippedSession : ::testing::Test {
  TempDir data;
  std::unique_ptr<app::Session> session;
  std::ostringstream out, err;

  void SetUp() override {
    auto content =
        std::make_shared<const app::GameContent>(app::LoadGameContent(DRAGRACE_SOURCE_ASSETS));
    session = std::make_unique<app::Session>(
        app::SessionSettings{data.path(), 1}, content,
        std::make_unique<platform::HeadlessBackend>(platform::BackendSettings{}));
  }
  int Run(const std::string& script) {
    app::ScriptRunner runner(*session, out, err);
    return runner.Run(app::ParseScript(script));
  }
  platform::Runtime& rt() { return session->runtime(); }
};

}  // namespace apptest
