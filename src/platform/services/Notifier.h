#pragma once
// A list of listeners that can each be removed again by the id their adding returned (a
// text that follows language changes unsubscribes when it is disabled).
#include <algorithm>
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
  // Safe while notifying: a removed listener is not called again. Ids grow with every Add
  // and both lists keep adding order, so the entry is found by a binary search. A scene's
  // texts leave one by one when it unloads: the entries are only marked, their listeners
  // dropped at once (outside a notification, which may be running one of them), and the
  // lists closed up once half of them are marked, so a removal costs no walk of the rest.
  void Remove(Id id) {
    for (auto* list : {&entries_, &added_}) {
      auto it = std::lower_bound(list->begin(), list->end(), id,
                                 [](const Entry& e, Id wanted) { return e.id < wanted; });
      if (it == list->end() || it->id != id || it->removed) continue;
      it->removed = true;
      ++removed_;
      if (depth_ == 0) it->fn = nullptr;
    }
    if (depth_ == 0 && removed_ * 2 > entries_.size() + added_.size()) Compact();
  }
  size_t Count() const { return entries_.size() + added_.size() - removed_; }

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
    removed_ = 0;
  }

  std::vector<Entry> entries_;
  std::vector<Entry> added_;
  size_t removed_ = 0;  // entries marked removed, in either list
  Id nextId_ = 1;
  int depth_ = 0;
};

}  // namespace platform
