/*
 * Drives the advert services through a runtime's frames and records the events they raise as short
 * strings, so that order and number can be compared with one list. Placements load by themselves
 * after registration, become ready once the load delay has passed, and start loading again after
 * being shown. The fixture prepares both advert kinds; the last test uses a bare AdMediation and
 * advances its clock directly.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/services/AdMediation.h"
#include "platform/services/Services.h"
#include "support/TempFolder.h"

namespace {

using platform::AdError;
using platform::AdInfo;
using platform::AdKind;
using platform::AdMediation;
using platform::Runtime;
using platform::Services;
using services_test::TempFolder;
using services_test::WriteText;

const std::string kRewarded = "r0000000000001";
const std::string kInterstitial = "i0000000000002";

// The services module on a runtime, with a two-second load delay and frames of half a second
// (both exact in binary, so the clock arithmetic is exact).
struct AdsFixture : ::testing::Test {
  TempFolder data;
  TempFolder content;
  Runtime rt;
  Services* services = nullptr;
  std::vector<std::string> events;

  // The order matters: the settings file must exist before the services are created, because the
  // app id, key and delay come from it, and initialisation must come before the placements are
  // registered. Listeners can be added last, since nothing loads until frames have run for two
  // seconds.
  AdsFixture() {
    rt.log().SetEchoToStderr(false);
    WriteText(content / "services.json", R"({"ads": {"appKey": "0123456789abcdef0123456789abcdef",
      "appId": "a123456789abcd", "loadDelaySeconds": 2}})");
    rt.AddScene("A", [](platform::Scene&) {});
    rt.LoadSceneNow(0);
    platform::JsonError fault;
    auto made = Services::Create(rt, {data.path(), content.path()}, fault);
    EXPECT_NE(made, nullptr) << fault.message();
    services = &rt.AddModule(std::move(made));
    ads().Initialise(services->account().ads.appId, services->account().ads.appKey);
    ads().RegisterAutoPlacements(AdKind::Rewarded, std::vector<std::string>{kRewarded});
    ads().RegisterAutoPlacements(AdKind::Interstitial, std::vector<std::string>{kInterstitial});
    Record();
  }
  AdMediation& ads() { return services->ads(); }
  // With the default step, four frames make 4 x 0.5 = 2 seconds, exactly one load delay.
  void Frames(int n, float dt = 0.5f) {
    for (int i = 0; i < n; ++i) rt.RunFrame(dt);
  }
  // Each entry starts with "r" for rewarded or "i" for interstitial, so one list also shows how
  // the events of the two kinds follow each other.
  void Record() {
    auto& r = ads().rewarded();
    r.loaded.AddListener([this](const std::string& id) { events.push_back("r loaded " + id); });
    r.loadFailed.AddListener([this](const std::string&, const AdError& e) {
      events.push_back("r load failed " + std::to_string(e.code));
    });
    r.videoStarted.AddListener([this](const AdInfo&) { events.push_back("r started"); });
    r.videoEnded.AddListener([this](const AdInfo&) { events.push_back("r ended"); });
    r.videoFailed.AddListener([this](const AdError&) { events.push_back("r failed"); });
    r.closed.AddListener([this](const AdInfo&) { events.push_back("r closed"); });
    r.rewardEarned.AddListener(
        [this](const AdInfo& info) { events.push_back("r reward " + info.placementId); });
    auto& i = ads().interstitial();
    i.loaded.AddListener([this](const std::string&) { events.push_back("i loaded"); });
    i.loadFailed.AddListener([this](const std::string&, const AdError& e) {
      events.push_back("i load failed " + std::to_string(e.code));
    });
    i.shown.AddListener([this](const std::string&) { events.push_back("i shown"); });
    i.videoStarted.AddListener([this](const std::string&) { events.push_back("i started"); });
    i.videoEnded.AddListener([this](const std::string&) { events.push_back("i ended"); });
    i.closed.AddListener([this](const std::string&) { events.push_back("i closed"); });
    i.showFailed.AddListener(
        [this](const std::string&, const AdError&) { events.push_back("i show failed"); });
  }
};

TEST_F(AdsFixture, PlacementsBecomeReadyAfterTheLoadDelayOfUnscaledTime) {
  Frames(50, 0.0f);  // the unscaled clock stands still: nothing loads
  EXPECT_FALSE(ads().IsReady(AdKind::Rewarded, kRewarded));
  // Three frames reach 1.5 of the 2 seconds; the single frame run at time scale zero below
  // completes the delay.
  Frames(3);
  EXPECT_FALSE(ads().IsReady(AdKind::Rewarded, kRewarded));
  EXPECT_FALSE(ads().IsReady(AdKind::Interstitial, kInterstitial));
  EXPECT_TRUE(events.empty());
  rt.time().SetTimeScale(0);  // a paused game still loads adverts
  Frames(1);
  EXPECT_TRUE(ads().IsReady(AdKind::Rewarded, kRewarded));
  EXPECT_TRUE(ads().IsReady(AdKind::Interstitial, kInterstitial));
  EXPECT_FALSE(ads().IsReady(AdKind::Rewarded, "unknown"));
  // An id counts only under the kind it was registered for.
  EXPECT_FALSE(ads().IsReady(AdKind::Interstitial, kRewarded));
  EXPECT_EQ(events, (std::vector<std::string>{"r loaded " + kRewarded, "i loaded"}));
}

TEST_F(AdsFixture, ShowingFiresTheEventsInSdkOrderAndReloads) {
  Frames(4);
  events.clear();
  // Show raises its whole series of events before it returns, as no frame runs between these calls
  // and the comparison. The reward comes after the closing event, so a listener must not expect it
  // to be known when the advert closes.
  ads().Show(AdKind::Rewarded, kRewarded);
  ads().Show(AdKind::Interstitial, kInterstitial);
  EXPECT_EQ(events,
            (std::vector<std::string>{"r started", "r ended", "r closed", "r reward " + kRewarded,
                                      "i shown", "i started", "i ended", "i closed"}));
  EXPECT_FALSE(ads().IsReady(AdKind::Rewarded, kRewarded));
  EXPECT_EQ(ads().showCount(AdKind::Rewarded), 1);

  events.clear();
  ads().Show(AdKind::Rewarded, kRewarded);  // used up: not ready until reloaded
  ads().Show(AdKind::Interstitial, kInterstitial);
  EXPECT_EQ(events, (std::vector<std::string>{"r failed", "i show failed"}));
  // The reload delay counts from the successful show, and the refused one does not disturb it:
  // still loading at 1.5 seconds, ready at 2.
  Frames(3);
  EXPECT_FALSE(ads().IsReady(AdKind::Rewarded, kRewarded));
  Frames(1);
  EXPECT_TRUE(ads().IsReady(AdKind::Rewarded, kRewarded));
}

TEST_F(AdsFixture, TestSwitchesKeepPlacementsFromBeingReady) {
  Frames(4);
  ads().SetBehaviour(AdKind::Rewarded, AdMediation::Behaviour::NeverReady);
  ads().SetBehaviour(AdKind::Interstitial, AdMediation::Behaviour::FailLoad);
  // NeverReady hides even an advert that has finished loading, without waiting for a frame.
  EXPECT_FALSE(ads().IsReady(AdKind::Rewarded, kRewarded)) << "a loaded advert stays showable";
  events.clear();
  // Eight frames are 4 seconds, or two delays, hence two failures, although the interstitial had
  // already loaded before the switch.
  Frames(8);
  EXPECT_FALSE(ads().IsReady(AdKind::Rewarded, kRewarded));
  EXPECT_FALSE(ads().IsReady(AdKind::Interstitial, kInterstitial));
  // The failing placement is retried by itself after each delay; the other stays silent.
  EXPECT_EQ(events, (std::vector<std::string>{"i load failed 509", "i load failed 509"}));

  ads().SetBehaviour(AdKind::Rewarded, AdMediation::Behaviour::Normal);
  ads().SetBehaviour(AdKind::Interstitial, AdMediation::Behaviour::Normal);
  // One delay after the return to normal is enough for both kinds, with no new registration.
  Frames(4);
  EXPECT_TRUE(ads().IsReady(AdKind::Rewarded, kRewarded));
  EXPECT_TRUE(ads().IsReady(AdKind::Interstitial, kInterstitial));
}

TEST(AdMediation, RegistrationBeforeInitialisationIsRefused) {
  platform::Log log;
  log.SetEchoToStderr(false);
  AdMediation ads(log);
  // With no delay and ten seconds on the clock, waiting cannot be why the placement is not ready;
  // only the refused registration can.
  ads.SetLoadDelay(0);
  ads.RegisterAutoPlacements(AdKind::Rewarded, std::vector<std::string>{kRewarded});
  ads.Advance(10);
  EXPECT_FALSE(ads.IsReady(AdKind::Rewarded, kRewarded));
  EXPECT_TRUE(log.Contains("before initialisation")) << log.Joined();
}

}  // namespace
