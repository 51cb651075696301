/*
 * Checks that the game's start-up callback reports one activation after a successful
 * initialisation and none after a failed one, and that hiding the game sets the time scale to 0
 * until it is shown again. The fixture hands both callbacks to the SDK, and the tests then drive
 * it directly.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/services/SocialSdk.h"

namespace {

using platform::SocialSdk;

struct SocialFixture : ::testing::Test {
  platform::Runtime rt;
  // Takes the log from rt, so rt must stay declared before it.
  SocialSdk sdk{rt.log()};
  SocialFixture() { rt.log().SetEchoToStderr(false); }

  // What the game hands over: report the activation once ready, stop the clock while hidden.
  void InitialiseAsTheGameDoes() {
    sdk.Initialise(
        [this] {
          if (sdk.IsInitialised()) {
            sdk.ActivateApp();
          } else {
            rt.log().Info("social SDK failed to initialise");
          }
        },
        [this](bool isGameShown) { rt.time().SetTimeScale(isGameShown ? 1.0f : 0.0f); });
  }
};

TEST_F(SocialFixture, InitialisationReportsActivationAndHidingStopsTheGameClock) {
  InitialiseAsTheGameDoes();
  EXPECT_TRUE(sdk.IsInitialised());
  EXPECT_EQ(sdk.activationReports(), 1);
  sdk.SetGameShown(false);
  EXPECT_EQ(rt.time().timeScale(), 0.0f);
  sdk.SetGameShown(true);
  EXPECT_EQ(rt.time().timeScale(), 1.0f);
}

TEST_F(SocialFixture, FailedInitialisationIsSeenByTheCallbackAndActivationIgnored) {
  sdk.SetInitialisationFails(true);
  InitialiseAsTheGameDoes();
  EXPECT_FALSE(sdk.IsInitialised());
  EXPECT_TRUE(rt.log().Contains("failed to initialise"));
  // The callback took its failure branch and never called this, so the call here is what tries an
  // activation without initialisation.
  sdk.ActivateApp();
  EXPECT_EQ(sdk.activationReports(), 0);
}

}  // namespace
