#pragma once
// The ad-mediation service as this desktop build has it: a stand-in that behaves like a
// mediation SDK with automatically loaded placements. A registered placement becomes ready a
// load delay after it started loading, counted on the runtime's unscaled clock (so headless
// runs stay repeatable and nothing loads while that clock stands still); showing a ready
// advert fires the events in the order a real SDK does and starts the next load.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

namespace platform {

class Log;

enum class AdKind { Rewarded, Interstitial };

// What an event tells about the advert (a real SDK's callback information).
struct AdInfo {
  std::string placementId;
  std::string adNetwork;
  std::string rewardName;
  int32_t rewardAmount = 0;
  // Member by member, for the JSON log lines the game writes.
  std::map<std::string, std::string> ToDictionary() const;
};

struct AdError {
  int32_t code = 0;
  std::string message;
};

class AdMediation {
 public:
  // How the stand-in behaves, for tests and scripted runs.
  enum class Behaviour {
    Normal,
    NeverReady,  // loading never finishes
    FailLoad,    // every load fails (and is retried after the load delay)
  };

  // Error codes of the stand-in's failures.
  static constexpr int32_t kErrorLoadFailed = 509;
  static constexpr int32_t kErrorNotReady = 520;

  struct RewardedEvents {
    Event<const std::string&> loaded;
    Event<const std::string&, const AdError&> loadFailed;
    Event<const AdInfo&> videoStarted;
    Event<const AdInfo&> videoEnded;
    Event<const AdError&> videoFailed;
    Event<const std::string&> clicked;
    Event<const AdInfo&> rewardEarned;
    Event<const AdInfo&> closed;
  };
  struct InterstitialEvents {
    Event<const std::string&> loaded;
    Event<const std::string&, const AdError&> loadFailed;
    Event<const std::string&> shown;
    Event<const std::string&> clicked;
    Event<const std::string&> closed;
    Event<const std::string&, const AdError&> showFailed;
    Event<const std::string&> videoStarted;
    Event<const std::string&> videoEnded;
    Event<const std::string&, const AdError&> videoFailed;
  };

  explicit AdMediation(Log& log) : log_(log) {}

  void SetLoadDelay(double seconds) { loadDelay_ = seconds < 0 ? 0 : seconds; }
  double loadDelay() const { return loadDelay_; }
  void SetBehaviour(AdKind kind, Behaviour behaviour);

  // Once per run, before any placement is registered. The identifier and key are checked
  // for presence only and never logged.
  void Initialise(std::string_view appId, std::string_view appKey);
  bool IsInitialised() const { return initialised_; }
  int initialisationCount() const { return initialisationCount_; }

  // Starts loading each placement now and again after each showing. Refused (logged)
  // before Initialise, as a real SDK refuses.
  void RegisterAutoPlacements(AdKind kind, std::span<const std::string> placementIds);
  bool IsReady(AdKind kind, std::string_view placementId) const;
  // A ready advert: rewarded fires video started, video ended, closed, then reward earned;
  // interstitial fires shown, video started, video ended, closed. Not ready: the rewarded
  // video-failed or the interstitial show-failed event.
  void Show(AdKind kind, std::string_view placementId);
  int showCount(AdKind kind) const { return shows_[static_cast<int>(kind)]; }

  // The services module calls this at the end of every frame with the unscaled time.
  void Advance(double unscaledTime);

  RewardedEvents& rewarded() { return rewarded_; }
  InterstitialEvents& interstitial() { return interstitial_; }

 private:
  struct Placement {
    AdKind kind;
    std::string id;
    bool ready = false;
    double readyAt = 0;
  };
  Placement* Find(AdKind kind, std::string_view id);
  const Placement* Find(AdKind kind, std::string_view id) const;
  void FinishLoad(Placement& p);

  Log& log_;
  double loadDelay_ = 3.0;
  double now_ = 0;
  bool initialised_ = false;
  int initialisationCount_ = 0;
  Behaviour behaviour_[2] = {Behaviour::Normal, Behaviour::Normal};
  int shows_[2] = {0, 0};
  std::vector<Placement> placements_;
  RewardedEvents rewarded_;
  InterstitialEvents interstitial_;
};

}  // namespace platform
