#pragma once
// A list of listeners that can each be removed again by the id their adding returned (a
// text that follows language changes unsubscribes when it is disabled).
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

template <class... Args>
class Notifier {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = uint64_t;

  // Listeners added while notifying hear from the next notification on.
  Id Add(Listener l) {
    const Id id = nextId_++;
    (depth_ > 0 ? added_ : entries_).push_back({id, std::move(l), false});
    return id;
  }
  // Safe while notifying: a removed listener is not called again.
  void Remove(Id id) {
    for (auto* list : {&entries_, &added_}) {
      for (auto& e : *list) {
        if (e.id == id) e.removed = true;
      }
    }
    if (depth_ == 0) Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (const auto* list : {&entries_, &added_}) {
      for (const auto& e : *list) n += e.removed ? 0 : 1;
    }
    return n;
  }

  void Invoke(Args... args) {
    ++depth_;
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (!entries_[i].removed && entries_[i].fn) entries_[i].fn(args...);
    }
    if (--depth_ == 0) {
      for (auto& e : added_) entries_.push_back(std::move(e));
      added_.clear();
      Compact();
    }
  }

 private:
  struct Entry {
    Id id;
    Listener fn;
    bool removed;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    std::erase_if(added_, [](const Entry& e) { return e.removed; });
  }

  std::vector<Entry> entries_;
  std::vector<Entry> added_;
  Id nextId_ = 1;
  int depth_ = 0;
};

}  // namespace platform
