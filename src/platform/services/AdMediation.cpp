/*
 * Keeps a list of placements, each either ready or waiting for a due time, and moves them along
 * whenever Advance brings a later clock value. Show consumes a ready placement and sets its next
 * due time, while SetBehaviour decides how a due load ends. Handlers run synchronously inside Show
 * and Advance and may call back in, so state is updated before the events fire.
 */
#include "platform/services/AdMediation.h"

#include "platform/core/Log.h"

namespace platform {

namespace {
constexpr const char* kNetwork = "stand-in";

const char* KindName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }
}  // namespace

std::map<std::string, std::string> AdInfo::ToDictionary() const {
  std::map<std::string, std::string> d{{"placementId", placementId}, {"adNetwork", adNetwork}};
  // Without a reward name the amount is left out too, so the map has either two entries or four.
  if (!rewardName.empty()) {
    d["rewardName"] = rewardName;
    d["rewardAmount"] = std::to_string(rewardAmount);
  }
  return d;
}

void AdMediation::SetBehaviour(AdKind kind, Behaviour behaviour) {
  behaviour_[static_cast<int>(kind)] = behaviour;
  // A switch to failing also takes away what was loaded; any switch restarts the loading.
  for (auto& p : placements_) {
    if (p.kind != kind) continue;
    if (behaviour != Behaviour::Normal) p.ready = false;
    // A pending load starts over with the full delay: at time 10 with a delay of 3 it falls due at
    // 13, even if it was due earlier.
    if (!p.ready) p.readyAt = now_ + loadDelay_;
  }
}

void AdMediation::Initialise(std::string_view appId, std::string_view appKey) {
  // Counts ignored repeat calls as well.
  ++initialisationCount_;
  if (initialised_) {
    log_.Warning("Ad mediation: initialised again; ignored.");
    return;
  }
  initialised_ = true;
  log_.Info(std::string("Ad mediation stand-in initialised (application identifier ") +
            (appId.empty() ? "not set" : "set") + ", application key " +
            (appKey.empty() ? "not set" : "set") + ").");
}

void AdMediation::RegisterAutoPlacements(AdKind kind, std::span<const std::string> placementIds) {
  if (!initialised_) {
    log_.Error(std::string("Ad mediation: ") + KindName(kind) +
               " placements registered before initialisation; ignored.");
    return;
  }
  for (const auto& id : placementIds) {
    // A repeated id keeps its present load state; the same id may still exist under the other
    // kind.
    if (Find(kind, id) != nullptr) continue;
    placements_.push_back({kind, id, false, now_ + loadDelay_});
  }
}

bool AdMediation::IsReady(AdKind kind, std::string_view placementId) const {
  const Placement* p = Find(kind, placementId);
  return p != nullptr && p->ready;
}

void AdMediation::Show(AdKind kind, std::string_view placementId) {
  Placement* p = Find(kind, placementId);
  const std::string id(placementId);
  if (p == nullptr || !p->ready) {
    const AdError error{kErrorNotReady, "no advert is ready for this placement"};
    if (kind == AdKind::Rewarded) {
      rewarded_.videoFailed.Invoke(error);
    } else {
      interstitial_.showFailed.Invoke(id, error);
    }
    return;
  }
  // The showing uses up the loaded advert; the next one loads from now.
  p->ready = false;
  // The last use of p: a handler below may register placements, which can reallocate the vector. A
  // handler that shows this placement again gets the not-ready event.
  p->readyAt = now_ + loadDelay_;
  ++shows_[static_cast<int>(kind)];
  if (kind == AdKind::Rewarded) {
    const AdInfo info{id, kNetwork, "reward", 1};
    rewarded_.videoStarted.Invoke(info);
    rewarded_.videoEnded.Invoke(info);
    rewarded_.closed.Invoke(info);
    // The reward comes after closed, so a closed handler cannot yet tell whether it was earned.
    rewarded_.rewardEarned.Invoke(info);
  } else {
    interstitial_.shown.Invoke(id);
    interstitial_.videoStarted.Invoke(id);
    interstitial_.videoEnded.Invoke(id);
    interstitial_.closed.Invoke(id);
  }
}

void AdMediation::Advance(double unscaledTime) {
  // A repeated or earlier time does nothing, so even with a zero delay a load waits for a later
  // clock value.
  if (unscaledTime <= now_) return;
  now_ = unscaledTime;
  // By index: a handler may register further placements.
  for (size_t i = 0; i < placements_.size(); ++i) {
    // Placements added by a handler are reached in this same pass, but with a delay above zero
    // they are not due yet.
    if (!placements_[i].ready && placements_[i].readyAt <= now_) FinishLoad(placements_[i]);
  }
}

void AdMediation::FinishLoad(Placement& p) {
  const Behaviour behaviour = behaviour_[static_cast<int>(p.kind)];
  // The due time stays in the past, so the placement is looked at again on each advance until the
  // behaviour changes.
  if (behaviour == Behaviour::NeverReady) return;
  // Copied because a handler that registers placements can reallocate the vector and leave p
  // dangling while the event is still running.
  const std::string id = p.id;
  const AdKind kind = p.kind;
  if (behaviour == Behaviour::FailLoad) {
    p.readyAt = now_ + loadDelay_;  // the SDK retries by itself
    const AdError error{kErrorLoadFailed, "the stand-in was told to fail loading"};
    if (kind == AdKind::Rewarded) {
      rewarded_.loadFailed.Invoke(id, error);
    } else {
      interstitial_.loadFailed.Invoke(id, error);
    }
    return;
  }
  // Set before the event, so a loaded handler can show the advert at once.
  p.ready = true;
  if (kind == AdKind::Rewarded) {
    rewarded_.loaded.Invoke(id);
  } else {
    interstitial_.loaded.Invoke(id);
  }
}

AdMediation::Placement* AdMediation::Find(AdKind kind, std::string_view id) {
  for (auto& p : placements_) {
    if (p.kind == kind && p.id == id) return &p;
  }
  return nullptr;
}

const AdMediation::Placement* AdMediation::Find(AdKind kind, std::string_view id) const {
  for (const auto& p : placements_) {
    if (p.kind == kind && p.id == id) return &p;
  }
  return nullptr;
}

}  // namespace platform
