#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/services/Notifier.h"

namespace {

using platform::Notifier;

// Removing most listeners one by one (a scene's texts leaving on unload) leaves the others
// called in adding order, counted right, and able to leave and join again.
TEST(Notifier, RemovalsInAnyOrderKeepTheRestInOrder) {
  Notifier<> n;
  std::string heard;
  std::vector<Notifier<>::Id> ids;
  for (char c = 'a'; c <= 'j'; ++c) ids.push_back(n.Add([&heard, c] { heard += c; }));
  for (size_t i : {0u, 1u, 2u, 4u, 5u, 7u, 9u}) n.Remove(ids[i]);
  n.Remove(ids[0]);  // twice is harmless
  n.Remove(12345);   // unknown too
  EXPECT_EQ(n.Count(), 3u);
  n.Invoke();
  EXPECT_EQ(heard, "dgi");

  n.Add([&heard] { heard += 'k'; });
  n.Remove(ids[3]);
  EXPECT_EQ(n.Count(), 3u);
  heard.clear();
  n.Invoke();
  EXPECT_EQ(heard, "gik");
}

// While notifying: a listener removes itself and a later one, and adds one; the removed one
// is not called, the added one hears from the next notification, and removing the added one
// before then keeps it silent.
TEST(Notifier, ChangesDuringANotification) {
  Notifier<int> n;
  std::vector<std::string> heard;
  Notifier<int>::Id self = 0, later = 0, added = 0, addedThenRemoved = 0;
  self = n.Add([&](int v) {
    heard.push_back("self" + std::to_string(v));
    n.Remove(self);
    n.Remove(later);
    added = n.Add([&](int w) { heard.push_back("added" + std::to_string(w)); });
    addedThenRemoved = n.Add([&](int) { heard.push_back("never"); });
    n.Remove(addedThenRemoved);
    EXPECT_EQ(n.Count(), 2u);  // the last one and the added one
  });
  later = n.Add([&](int) { heard.push_back("later"); });
  n.Add([&](int v) { heard.push_back("last" + std::to_string(v)); });
  n.Invoke(1);
  n.Invoke(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"self1", "last1", "last2", "added2"}));
  EXPECT_EQ(n.Count(), 2u);
}

// What a removed listener holds is let go at its removal, not at some later clean-up.
TEST(Notifier, ARemovedListenerReleasesWhatItHolds) {
  Notifier<> n;
  auto held = std::make_shared<int>(0);
  std::vector<Notifier<>::Id> ids;
  for (int i = 0; i < 6; ++i) ids.push_back(n.Add([held] { ++*held; }));
  EXPECT_EQ(held.use_count(), 7);
  n.Remove(ids[2]);
  EXPECT_EQ(held.use_count(), 6);
  n.Invoke();
  EXPECT_EQ(*held, 5);
}

}  // namespace
