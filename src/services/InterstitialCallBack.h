#pragma once
// What a requester of an interstitial advert implements to be told what to do next.
#include <string>

namespace game {

class InterstitialCallBack {
 public:
  virtual ~InterstitialCallBack() = default;
  virtual void onComplete(const std::string& type) = 0;
};

}  // namespace game
