#pragma once
// What a requester of a rewarded advert implements to receive its reward.
#include <string>

namespace game {

class RewardVideoCallBack {
 public:
  virtual ~RewardVideoCallBack() = default;
  // The reward is due; action is the word the requester registered.
  virtual void onRewardSuccess(const std::string& action) = 0;
  // The rewarded advert was closed.
  virtual void onRewardClosed() = 0;
};

}  // namespace game
