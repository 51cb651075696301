/*
 * Drives the advert, social, splash and remote-config components through a simulated runtime and
 * checks them by show counts, time scale and log lines. The fixture puts an SdkController in scene
 * 0, and the tests then push the clock forward in frames and read the services' counters. Load
 * delays and failure modes are set before the component that uses them starts. Other tests fire
 * the service events or call the components directly, without waiting for the clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "services/LoadingBar.h"
#include "services/MediationAdHelper.h"
#include "services/RemoteConfig.h"
#include "services/RewardAd.h"
#include "services/SdkController.h"
#include "services/SocialSdkHelper.h"
#include "services/SplashInterstitial.h"
#include "support/ProgressFixture.h"

namespace game {
namespace {

using platform::AdKind;

// The runtime and services come from the base fixture, new for each test. The numbers from shows()
// are totals since the test began, so a later check has to count earlier adverts too.
struct Ads : progress_test::ServicesFixture {
  platform::AdMediation& ads() { return services->ads(); }
  int shows(AdKind kind) { return ads().showCount(kind); }

  // Build index 0 holds the advertisement controller, build index 1 is empty.
  void StartWithController() {
    // Build indexes follow the order of these calls, so the splash scene has to be registered
    // first for index 0 to be the one with the controller.
    rt.AddScene("splash",
                [](platform::Scene& s) { s.CreateObject("sdk").AddComponent<SdkController>(); });
    rt.AddScene("menu", [](platform::Scene&) {});
    rt.LoadSceneNow(0);
    // A frame of zero length runs the start-up without using any of the first minute, so
    // RunSeconds(60) ends exactly on the first advert.
    rt.RunFrame(0.0f);  // the controller starts at time 0
  }
  // Whole seconds of unscaled time, one frame per half second.
  void RunSeconds(int seconds) {
    // Half a second is exact in binary floating point, so 120 frames add up to exactly 60. A step
    // such as 0.1 would gather rounding error and could move an advert to the neighbouring frame.
    for (int i = 0; i < 2 * seconds; ++i) rt.RunFrame(0.5f);
  }
};

TEST_F(Ads, AnAdvertEverySixtySecondsRewardedAndInterstitialInTurn) {
  // One second of loading is short against the minute between turns, so readiness does not decide
  // the result here.
  ads().SetLoadDelay(1.0);
  StartWithController();
  EXPECT_EQ(ads().initialisationCount(), 1);
  // 118 frames reach 59 s and show nothing; the two frames of the next call reach 60 s and bring
  // the first advert.
  RunSeconds(59);
  EXPECT_EQ(shows(AdKind::Rewarded) + shows(AdKind::Interstitial), 0);
  RunSeconds(1);
  EXPECT_EQ(shows(AdKind::Rewarded), 1);
  RunSeconds(60);
  EXPECT_EQ(shows(AdKind::Interstitial), 1);
  RunSeconds(60);
  EXPECT_EQ(shows(AdKind::Rewarded), 2);
  // The interstitial count has to stay at 1 at 180 s, which shows that the kinds alternate and are
  // not shown together.
  EXPECT_EQ(shows(AdKind::Interstitial), 1);
}

TEST_F(Ads, TheTurnPassesEvenWhenNoAdvertIsReady) {
  // Rewarded has the first turn, at 60 s, and can't take it. The interstitial at 120 s proves that
  // the missed turn is used up and not retried.
  ads().SetBehaviour(AdKind::Rewarded, platform::AdMediation::Behaviour::NeverReady);
  ads().SetLoadDelay(1.0);
  StartWithController();
  RunSeconds(60);
  EXPECT_EQ(shows(AdKind::Rewarded), 0);
  RunSeconds(60);
  EXPECT_EQ(shows(AdKind::Interstitial), 1);
}

TEST_F(Ads, TheAdvertClockStandsStillWhileTheTimeScaleIsZero) {
  ads().SetLoadDelay(1.0);
  StartWithController();
  RunSeconds(30);
  rt.time().SetTimeScale(0);
  // Frames still run here, but with a zero scale they add nothing to the advert clock. It stays at
  // 30, so the 29 s after the pause end at 59 and one more second reaches 60.
  RunSeconds(120);
  EXPECT_EQ(shows(AdKind::Rewarded) + shows(AdKind::Interstitial), 0);
  rt.time().SetTimeScale(1);
  RunSeconds(29);
  EXPECT_EQ(shows(AdKind::Rewarded), 0);
  RunSeconds(1);
  EXPECT_EQ(shows(AdKind::Rewarded), 1);
}

TEST_F(Ads, ASecondControllerRemovesItselfAndTheFirstKeepsItsRhythm) {
  ads().SetLoadDelay(1.0);
  StartWithController();
  RunSeconds(20);
  rt.LoadScene(0);  // the splash scene again, with another controller in it
  // This second gives the reload and the removal of the duplicate frames to happen in. It also
  // counts towards the first controller's minute: 20 + 1 + 39 = 60.
  RunSeconds(1);
  std::vector<SdkController*> controllers;
  rt.FindComponents(controllers, true);
  EXPECT_EQ(controllers.size(), 1u);
  EXPECT_EQ(ads().initialisationCount(), 1);
  RunSeconds(39);
  EXPECT_EQ(shows(AdKind::Rewarded), 1);
  RunSeconds(60);
  EXPECT_EQ(shows(AdKind::Interstitial), 1);
  // A clock left running by the second controller would have begun near 20 s and shown an extra
  // advert near 80 s, so the count of 1 at 120 s rules that out.
  EXPECT_EQ(shows(AdKind::Rewarded), 1);
}

TEST_F(Ads, EventsWriteTheirLogLines) {
  ads().SetLoadDelay(1.0);
  StartWithController();
  auto& r = ads().rewarded();
  auto& i = ads().interstitial();
  platform::AdInfo info;
  info.placementId = "p1";
  info.adNetwork = "stand-in";
  info.rewardName = "coins";
  info.rewardAmount = 5;
  // The expected record has its keys in alphabetical order and the amount as a quoted string,
  // although the field is set from a number.
  const std::string infoJson = R"({"adNetwork":"stand-in","placementId":"p1","rewardAmount":"5",)"
                               R"("rewardName":"coins"})";
  const platform::AdError error{42, "no fill"};
  struct Case {
    std::function<void()> fire;
    std::string line;
  };
  // Two rows differ from the pattern: a failed rewarded video logs just its quoted message, and an
  // interstitial that fails to show logs just its placement.
  const std::vector<Case> cases = {
      {[&] { r.loaded.Invoke("p1"); }, "Developer callback onAdLoad :p1"},
      {[&] { r.loadFailed.Invoke("p1", error); },
       "Developer callback onAdLoadFail :p1--erg.code:42--msg:no fill"},
      {[&] { r.videoStarted.Invoke(info); }, "Developer onAdVideoStartEvent------->" + infoJson},
      {[&] { r.videoEnded.Invoke(info); }, "Developer onAdVideoEndEvent------->" + infoJson},
      {[&] { r.videoFailed.Invoke(error); }, "\"no fill\""},
      {[&] { r.clicked.Invoke("p1"); }, "Developer callback onAdClick :p1"},
      {[&] { r.rewardEarned.Invoke(info); }, "Developer onReward------->" + infoJson},
      {[&] { r.closed.Invoke(info); }, "Developer onAdVideoClosedEvent------->" + infoJson},
      {[&] { i.loaded.Invoke("p2"); }, "Developer callback onInterstitialAdLoad :p2"},
      {[&] { i.loadFailed.Invoke("p2", error); },
       "Developer callback onInterstitialAdLoadFail :p2--erg.code:42--msg:no fill"},
      {[&] { i.shown.Invoke("p2"); }, "Developer callback onInterstitialAdShow :p2"},
      {[&] { i.clicked.Invoke("p2"); }, "Developer callback onInterstitialAdClick :p2"},
      {[&] { i.closed.Invoke("p2"); }, "Developer callback onInterstitialAdClose :p2"},
      {[&] { i.showFailed.Invoke("p2", error); }, "p2"},
      {[&] { i.videoStarted.Invoke("p2"); },
       "Developer callback onInterstitialAdStartPlayingVideo :p2"},
      {[&] { i.videoEnded.Invoke("p2"); },
       "Developer callback onInterstitialAdEndPlayingVideo :p2"},
      {[&] { i.videoFailed.Invoke("p2", error); },
       "Developer callback onInterstitialAdFailedToPlayVideo :p2--code:42--msg:no fill"},
  };
  // The last log line is read straight after each event. No two rows expect the same line, so a
  // handler that writes nothing leaves the previous row's line there and fails the comparison.
  for (const auto& c : cases) {
    c.fire();
    EXPECT_EQ(rt.log().Lines().back(), c.line);
  }
}

// A requester as the race and menu controllers are: a component with the reward callback.
class Requester : public platform::ComponentOf<Requester>, public RewardVideoCallBack {
 public:
  std::vector<std::string> rewards;
  // The number of rewarded shows at the moment of each payment, which makes the order of payment
  // and advert visible afterwards.
  std::vector<int> showsAtReward;
  // Has to be set before the first reward, because the callback reads the show count through it.
  platform::AdMediation* ads = nullptr;
  void onRewardSuccess(const std::string& action) override {
    rewards.push_back(action);
    showsAtReward.push_back(ads->showCount(AdKind::Rewarded));
  }
  void onRewardClosed() override {}
};

TEST_F(Ads, TheRequesterIsPaidFirstWhetherOrNotAnAdvertIsReady) {
  ads().SetLoadDelay(1.0);
  StartWithController();
  platform::Scene& scene = rt.activeScene();
  RewardAd& rewardAd = scene.CreateObject("reward").AddComponent<RewardAd>();
  EXPECT_EQ(RewardAd::Instance.Get(), &rewardAd);
  Requester& requester = scene.CreateObject("menu").AddComponent<Requester>();
  requester.ads = &ads();

  // Nothing loaded yet: paid, nothing shown.
  rewardAd.SetRewardCallback(requester, "add coins");
  // No time has passed since the start and loading takes one second, so this call meets an advert
  // that is not ready.
  rewardAd.ShowRewardedAd();
  EXPECT_EQ(requester.rewards, std::vector<std::string>{"add coins"});
  EXPECT_EQ(shows(AdKind::Rewarded), 0);

  // Two seconds outlast the one-second load. The assertion below makes sure that the second
  // request really takes the path with an advert ready.
  RunSeconds(2);
  ASSERT_TRUE(ads().IsReady(AdKind::Rewarded, services->account().ads.rewardedId));
  rewardAd.SetRewardCallback(requester, "give car");
  rewardAd.ShowRewardedAd();
  EXPECT_EQ(requester.rewards, (std::vector<std::string>{"add coins", "give car"}));
  EXPECT_EQ(requester.showsAtReward, (std::vector<int>{0, 0}));  // paid before the advert
  EXPECT_EQ(shows(AdKind::Rewarded), 1);

  // The requester's scene ends: the registration ends with it, the advert still shows.
  rt.Destroy(requester.object());
  // Time for the next advert to load. Only four seconds have run in all, so the controller's own
  // adverts, due each minute, can't mix into the count.
  RunSeconds(2);
  rewardAd.ShowRewardedAd();
  EXPECT_EQ(shows(AdKind::Rewarded), 2);

  // A second RewardAd must not take over Instance, or callers would switch to an object without
  // the first one's state.
  RewardAd& later = scene.CreateObject("reward 2").AddComponent<RewardAd>();
  EXPECT_EQ(RewardAd::Instance.Get(), &rewardAd);
  EXPECT_NE(&later, &rewardAd);
}

TEST_F(Ads, SocialScreensStopTheGameUntilItIsShownAgain) {
  StartWithController();
  auto& social = services->social();
  EXPECT_TRUE(social.IsInitialised());
  EXPECT_EQ(social.activationReports(), 1);
  social.SetGameShown(false);
  EXPECT_EQ(rt.time().timeScale(), 0.0f);
  social.SetGameShown(true);
  EXPECT_EQ(rt.time().timeScale(), 1.0f);

  SocialSdkHelper::init(rt);  // already initialised: only the activation report
  EXPECT_EQ(social.activationReports(), 2);
}

TEST_F(Ads, AFailedSocialInitialisationIsLogged) {
  // The failure is set before init is called directly; StartWithController is left out because the
  // controller initialises the social SDK itself.
  services->social().SetInitialisationFails(true);
  SocialSdkHelper::init(rt);
  EXPECT_TRUE(rt.log().Contains("Failed to initialise the social SDK."));
  EXPECT_EQ(services->social().activationReports(), 0);
}

TEST_F(Ads, SplashMovesOnToTheMenuAndReportsItsRequests) {
  rt.AddScene("splash", [](platform::Scene& s) {
    LoadingBar& bar = s.CreateObject("bar").AddComponent<LoadingBar>();
    auto splash = std::make_unique<SplashInterstitial>();
    // The bar is linked before the component is handed over, so the reference is in place whenever
    // its code first runs.
    splash->loadingBar = &bar;
    s.CreateObject("ads").AddComponentPtr(std::move(splash));
  });
  rt.AddScene("menu", [](platform::Scene&) {});
  rt.LoadSceneNow(0);
  ASSERT_TRUE(SplashInterstitial::Instance);
  SplashInterstitial::Instance->RequestInterstitial();
  SplashInterstitial::Instance->ShowInterstitial();
  EXPECT_TRUE(SplashInterstitial::Instance->isRequestCompleted());
  rt.RunFrame(0.1f);
  EXPECT_EQ(rt.activeScene().buildIndex(), 1);
  // One copy of the log, so that the iterators below all belong to the same container.
  const auto lines = rt.log().Lines();
  const auto loading = std::find(lines.begin(), lines.end(), "Loading the interstitial ad.");
  ASSERT_NE(loading, lines.end());
  // Guards the two neighbour reads below, which would otherwise step outside the log if the line
  // were first or last.
  ASSERT_TRUE(loading != lines.begin() && loading + 1 != lines.end());
  EXPECT_EQ(*(loading - 1), "Ad available");
  EXPECT_EQ(*(loading + 1), "Ad available");
}

TEST_F(Ads, RemoteConfigLogsItsRecordAndUnfinishedFetches) {
  platform::Scene& scene = LoadEmptyScene();
  auto config = std::make_unique<RemoteConfig>();
  // Set before the component is attached, because attaching it writes the record to the log; a
  // later change would miss that line.
  config->allConfigData.gameVersion = 1.1f;
  auto& rc =
      static_cast<RemoteConfig&>(scene.CreateObject("rc").AddComponentPtr(std::move(config)));
  EXPECT_TRUE(rt.log().Contains("json:{\"gameVersion\":1.1}")) << rt.log().Joined();

  // A promise without a value keeps its future unfinished, which is the state that gets logged.
  // The fulfilled one below must add no line.
  std::promise<void> pending;
  rc.FetchComplete(pending.get_future().share());
  EXPECT_TRUE(rt.log().Contains("Retrieval hasn't finished."));
  const size_t lines = rt.log().Count();
  std::promise<void> done;
  done.set_value();
  rc.FetchComplete(done.get_future().share());
  EXPECT_EQ(rt.log().Count(), lines);
}

}  // namespace
}  // namespace game
