/*
 * Connects the game to the ad-mediation service. init copies the account's ad settings into a
 * per-thread State, initialises the service and builds one handler for each of the two placements.
 * A handler's constructor subscribes listeners that write log lines, then registers its placement
 * for automatic loading. The show functions look the service up again and pass it to the handler,
 * which shows an advert only when one is ready. Until init has succeeded on the calling thread
 * they do nothing.
 */
#include "services/MediationAdHelper.h"

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/json/JsonBuilder.h"
#include "platform/services/Services.h"

namespace game::MediationAdHelper {
namespace {

using platform::AdError;
using platform::AdInfo;
using platform::AdKind;
using platform::AdMediation;

// The callback information as a key-value dictionary in JSON.
std::string Json(const AdInfo& info) {
  platform::JsonBuilder json;
  for (const auto& [key, value] : info.ToDictionary()) json.Text(key, value);
  return json.Finish(platform::JsonStyle::Compact);
}

// Joins the parts without adding separators, so each label carries its own punctuation. Prefix
// "Fail :", placement p1, label "--code:", error code 4 and message "no fill" give "Fail
// :p1--code:4--msg:no fill".
std::string Failure(std::string_view prefix, const std::string& placementId,
                    std::string_view codeLabel, const AdError& error) {
  return std::string(prefix) + placementId + std::string(codeLabel) + std::to_string(error.code) +
         "--msg:" + error.message;
}

// The placement handler of the automatic rewarded videos. The handlers only write log lines:
// the service may call them from another thread.
class RewardedAutoVideo {
 public:
  // The listeners are added before the placement is registered, so an event that follows from the
  // registration already finds them. They capture the log by reference and not the handler, so the
  // log must outlive the service's events, while the handler need not.
  RewardedAutoVideo(AdMediation& ads, platform::Log& log, std::string placementId)
      : mPlacementId_rewardvideo_all(std::move(placementId)) {
    auto& e = ads.rewarded();
    e.loaded.AddListener(
        [&log](const std::string& id) { log.Info("Developer callback onAdLoad :" + id); });
    e.loadFailed.AddListener([&log](const std::string& id, const AdError& error) {
      log.Info(Failure("Developer callback onAdLoadFail :", id, "--erg.code:", error));
    });
    e.videoStarted.AddListener([&log](const AdInfo& info) {
      log.Info("Developer onAdVideoStartEvent------->" + Json(info));
    });
    e.videoEnded.AddListener([&log](const AdInfo& info) {
      log.Info("Developer onAdVideoEndEvent------->" + Json(info));
    });
    // This event brings no placement id, so the line holds only the quoted error message.
    e.videoFailed.AddListener(
        [&log](const AdError& error) { log.Info(platform::JsonBuilder::Quoted(error.message)); });
    e.clicked.AddListener(
        [&log](const std::string& id) { log.Info("Developer callback onAdClick :" + id); });
    e.rewardEarned.AddListener(
        [&log](const AdInfo& info) { log.Info("Developer onReward------->" + Json(info)); });
    e.closed.AddListener([&log](const AdInfo& info) {
      log.Info("Developer onAdVideoClosedEvent------->" + Json(info));
    });
    const std::string ids[] = {mPlacementId_rewardvideo_all};
    ads.RegisterAutoPlacements(AdKind::Rewarded, ids);
  }

  // A request made while nothing is ready is dropped, not queued; the caller has to ask again
  // later.
  void showAutoAd(AdMediation& ads) const {
    if (ads.IsReady(AdKind::Rewarded, mPlacementId_rewardvideo_all))
      ads.Show(AdKind::Rewarded, mPlacementId_rewardvideo_all);
  }

 private:
  std::string mPlacementId_rewardvideo_all;
};

// The placement handler of the automatic interstitials.
class InterstitialAutoAd {
 public:
  // Follows the same order as the rewarded handler: listeners first, then registration. Most
  // interstitial events carry the placement id rather than an AdInfo, so these lines are plain
  // text without JSON.
  InterstitialAutoAd(AdMediation& ads, platform::Log& log, std::string placementId)
      : mPlacementId_interstitial_all(std::move(placementId)) {
    auto& e = ads.interstitial();
    e.loaded.AddListener([&log](const std::string& id) {
      log.Info("Developer callback onInterstitialAdLoad :" + id);
    });
    e.loadFailed.AddListener([&log](const std::string& id, const AdError& error) {
      log.Info(Failure("Developer callback onInterstitialAdLoadFail :", id, "--erg.code:", error));
    });
    e.shown.AddListener([&log](const std::string& id) {
      log.Info("Developer callback onInterstitialAdShow :" + id);
    });
    e.clicked.AddListener([&log](const std::string& id) {
      log.Info("Developer callback onInterstitialAdClick :" + id);
    });
    e.closed.AddListener([&log](const std::string& id) {
      log.Info("Developer callback onInterstitialAdClose :" + id);
    });
    // Only the placement id is logged; the error is left unnamed because it is not used.
    e.showFailed.AddListener([&log](const std::string& id, const AdError&) { log.Info(id); });
    e.videoStarted.AddListener([&log](const std::string& id) {
      log.Info("Developer callback onInterstitialAdStartPlayingVideo :" + id);
    });
    e.videoEnded.AddListener([&log](const std::string& id) {
      log.Info("Developer callback onInterstitialAdEndPlayingVideo :" + id);
    });
    e.videoFailed.AddListener([&log](const std::string& id, const AdError& error) {
      log.Info(
          Failure("Developer callback onInterstitialAdFailedToPlayVideo :", id, "--code:", error));
    });
    const std::string ids[] = {mPlacementId_interstitial_all};
    ads.RegisterAutoPlacements(AdKind::Interstitial, ids);
  }

  void showAutoAd(AdMediation& ads) const {
    if (ads.IsReady(AdKind::Interstitial, mPlacementId_interstitial_all))
      ads.Show(AdKind::Interstitial, mPlacementId_interstitial_all);
  }

 private:
  std::string mPlacementId_interstitial_all;
};

// The helper's state for the whole run: the account settings it was initialised with and the
// two placement handlers.
struct State {
  std::string appKey;
  std::string appId;
  std::string rewardedId;
  std::string interstitialId;
  // Both handlers are null until init has got past its services check, and the show functions test
  // for that before they use them.
  std::unique_ptr<RewardedAutoVideo> rewardedAutoVideo;
  std::unique_ptr<InterstitialAutoAd> interstitialAutoAd;
};

// Each thread gets its own State, built at the first call there. What init stores is visible only
// on the thread that ran it, so the show functions must be called on that same thread.
State& state() {
  thread_local State s;
  return s;
}

// Null when the run has no platform::Services module. The pointer refers into that module, so
// callers fetch it for each request and do not store it.
AdMediation* AdsOf(platform::Runtime& runtime) {
  auto* services = runtime.module<platform::Services>();
  return services == nullptr ? nullptr : &services->ads();
}

}  // namespace

// Meant to run once: each run builds new handlers, and their constructors add another set of
// listeners to the service. Without services it logs a warning and leaves the state untouched.
void init(platform::Runtime& runtime) {
  auto* services = runtime.module<platform::Services>();
  if (services == nullptr) {
    runtime.log().Warning("Advertisements are off: the game runs without its services.");
    return;
  }
  State& s = state();
  const auto& account = services->account().ads;
  s.appKey = account.appKey;
  s.appId = account.appId;
  s.rewardedId = account.rewardedId;
  s.interstitialId = account.interstitialId;
  AdMediation& ads = services->ads();
  // The service is initialised before the handlers are built, because their constructors already
  // register placements with it. The app id goes first and the key second; both are strings, so a
  // swap would still compile.
  ads.Initialise(s.appId, s.appKey);
  s.rewardedAutoVideo = std::make_unique<RewardedAutoVideo>(ads, runtime.log(), s.rewardedId);
  s.interstitialAutoAd = std::make_unique<InterstitialAutoAd>(ads, runtime.log(), s.interstitialId);
}

void showRewardedAutoVideo(platform::Runtime& runtime) {
  AdMediation* ads = AdsOf(runtime);
  if (ads != nullptr && state().rewardedAutoVideo) state().rewardedAutoVideo->showAutoAd(*ads);
}

void showInterstitialAutoAd(platform::Runtime& runtime) {
  AdMediation* ads = AdsOf(runtime);
  if (ads != nullptr && state().interstitialAutoAd) state().interstitialAutoAd->showAutoAd(*ads);
}

}  // namespace game::MediationAdHelper
