/*
 * Checks a callable wrapper whose capacity is a template argument: what leaves it empty, which
 * callables it takes, and what happens to its target on a move, an assignment or a reset. Tracked
 * serves as a target that shows whether constructions and destructions balance.
 */
#include "platform/core/inplace_function.h"

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Counts live copies so moves and resets can be checked for leaks and double destruction.
struct Tracked {
  static inline int alive = 0;
  int value;
  explicit Tracked(int v) : value(v) { ++alive; }
  // The source of a move still exists until its own destructor runs, so a move adds one to the
  // count as a copy does.
  Tracked(Tracked&& o) noexcept : value(o.value) { ++alive; }
  Tracked(const Tracked& o) : value(o.value) { ++alive; }
  ~Tracked() { --alive; }
  int operator()(int x) const { return value + x; }
};

int Twice(int x) { return 2 * x; }

TEST(InplaceFunctionTest, EmptyByDefaultAndFromNull) {
  InplaceFunction<void()> a;
  InplaceFunction<void()> b(nullptr);
  // A typed null pointer must count as empty too, instead of being wrapped as something to call.
  int (*none)(int) = nullptr;
  InplaceFunction<int(int)> c(none);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(c);
  EXPECT_TRUE(a == nullptr);
  EXPECT_THROW(a(), std::bad_function_call);
}

TEST(InplaceFunctionTest, CallsLambdasFunctionsAndStatefulCallables) {
  int counter = 0;
  InplaceFunction<void()> inc([&counter] { ++counter; });
  inc();
  inc();
  EXPECT_EQ(counter, 2);

  InplaceFunction<int(int)> twice(Twice);
  EXPECT_EQ(twice(21), 42);

  const InplaceFunction<int()> mutableLambda([n = 0]() mutable { return ++n; });
  EXPECT_EQ(mutableLambda(), 1);
  EXPECT_EQ(mutableLambda(), 2);  // state lives in the wrapper, even a const one

  // The argument has to be moved all the way through to the target, since a unique_ptr can't be
  // copied.
  InplaceFunction<int(std::unique_ptr<int>)> takesMoveOnly([](std::unique_ptr<int> p) { return *p; });
  EXPECT_EQ(takesMoveOnly(std::make_unique<int>(5)), 5);
}

TEST(InplaceFunctionTest, MovesKeepExactlyOneTarget) {
  Tracked::alive = 0;
  {
    InplaceFunction<int(int)> a(Tracked(10));
    EXPECT_EQ(Tracked::alive, 1);
    InplaceFunction<int(int)> b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b(1), 11);
    EXPECT_EQ(Tracked::alive, 1);

    InplaceFunction<int(int)> c(Tracked(20));
    // Two targets are alive before this line: the 20 is destroyed and the 10 moves in, which
    // leaves one.
    c = std::move(b);
    EXPECT_EQ(c(1), 11);
    EXPECT_EQ(Tracked::alive, 1);

    c = Tracked(30);
    EXPECT_EQ(c(0), 30);
    c = nullptr;
    EXPECT_EQ(Tracked::alive, 0);
    // Left filled so the wrapper's destructor has a target to destroy at the end of the scope.
    c = Tracked(40);
  }
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(InplaceFunctionTest, HoldsCapturesUpToItsCapacity) {
  std::array<char, 40> big{};
  big[39] = 7;
  InplaceFunction<int()> f([big] { return big[39]; });
  EXPECT_EQ(f(), 7);
  // Two arrays of 40 bytes make 80, so the wrapper is given a larger capacity.
  InplaceFunction<int(), 128> roomy([big, big2 = big] { return big[39] + big2[39]; });
  EXPECT_EQ(roomy(), 14);
}

}  // namespace
