#pragma once
// Events: listeners (from code or from content) invoked in the order they were added.
#include <functional>
#include <vector>

namespace platform {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // Listeners added while invoking run from the next invocation on.
  void AddListener(Listener l) {
    if (depth_ > 0) {
      added_.push_back(std::move(l));
    } else {
      listeners_.push_back(std::move(l));
    }
  }
  // During an invocation the clearing waits until the invocation has finished.
  void RemoveAllListeners() {
    if (depth_ > 0) {
      clearPending_ = true;
    } else {
      listeners_.clear();
      added_.clear();
    }
  }
  size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) {
    ++depth_;
    for (size_t i = 0; i < listeners_.size() && !clearPending_; ++i) {
      if (listeners_[i]) listeners_[i](args...);
    }
    if (--depth_ == 0) {
      if (clearPending_) {
        clearPending_ = false;
        listeners_.clear();
      }
      for (auto& l : added_) listeners_.push_back(std::move(l));
      added_.clear();
    }
  }

 private:
  std::vector<Listener> listeners_;
  std::vector<Listener> added_;
  int depth_ = 0;
  bool clearPending_ = false;
};

// A parameterless event whose listeners are usually attached by content.
using PersistentEvent = Event<>;

}  // namespace platform
