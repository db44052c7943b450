/*
 * Checks which listeners an Event calls when it is raised. Object and member function together
 * identify one kind of listener, and the handle returned by Add identifies a lambda. Listeners
 * also change the list from inside a raise.
 */
#include "platform/core/event.h"

#include <gtest/gtest.h>

namespace {

struct Counter {
  int hits = 0;
  void Hit(int n) { hits += n; }
};

TEST(EventTest, MemberListenersAreRemovedByIdentity) {
  Event<int> e;
  Counter a, b;
  e.Add(&a, &Counter::Hit);
  e.Add(&a, &Counter::Hit);  // same identity: kept once
  e.Add(&b, &Counter::Hit);
  e.Invoke(2);
  EXPECT_EQ(a.hits, 2);
  e.Remove(&a, &Counter::Hit);
  e.Invoke(1);
  EXPECT_EQ(a.hits, 2);
  EXPECT_EQ(b.hits, 3);
}

TEST(EventTest, ChangesWhileRaised) {
  Event<> e;
  int first = 0, added = 0, removed = 0;
  // Captured by reference, because the first listener is added before this handle is known.
  ListenerHandle removedHandle = 0;
  e.Add([&] {
    ++first;
    e.Add([&] { ++added; });
    e.Remove(removedHandle);
  });
  removedHandle = e.Add([&] { ++removed; });
  e.Invoke();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(added, 0);    // added during the raise: not called in it
  EXPECT_EQ(removed, 0);  // removed during the raise: not called
  e.Invoke();
  EXPECT_EQ(added, 1);
  // The first listener and one more added in each of the two raises.
  EXPECT_EQ(e.Count(), 3u);
}

TEST(EventTest, ClearWhileRaised) {
  Event<> e;
  int later = 0;
  e.Add([&] { e.Clear(); });
  e.Add([&] { ++later; });
  e.Invoke();
  EXPECT_EQ(later, 0);
  EXPECT_TRUE(e.Empty());
}

}  // namespace
