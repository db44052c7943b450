/*
 * Checks that memory for coroutine frames is recycled by size. Two tests run real coroutines on an
 * engine and watch how FreeCount moves, while the last calls Allocate and Release directly. The
 * pool is reached through static calls and belongs to no test, so the engine tests compare with a
 * count read beforehand instead of expecting fixed totals.
 */
#include "platform/core/coroutine_frame_pool.h"

#include <array>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"

namespace {

struct Repeater : Component {
  int finished = 0;
  Coroutine Short() {
    co_await NextFrame();
    ++finished;
  }
  // A frame far larger than the pool's classes.
  Coroutine Large() {
    // Read again after the wait, so the array has to live in the frame, which makes it larger than
    // LARGEST_POOLED.
    std::array<char, CoroutineFramePool::LARGEST_POOLED * 2> block;
    block.fill(static_cast<char>(finished + 1));
    co_await NextFrame();
    finished += block.back() > 0 ? 1 : 0;
  }
};

TEST(CoroutineFramePoolTest, AnEndedCoroutineLeavesItsFrameForTheNext) {
  Engine engine;
  engine.scenes().Register("T", [](Scene&) {});
  auto* r = engine.scenes().LoadSceneNow("T").CreateObject("r").AddComponent<Repeater>();
  r->StartCoroutine(r->Short());
  engine.Step(0.016f);
  engine.Step(0.016f);
  ASSERT_EQ(r->finished, 1);
  std::size_t waiting = CoroutineFramePool::FreeCount();
  ASSERT_GE(waiting, 1u);
  r->StartCoroutine(r->Short());
  // Starting takes one block off the free count and ending puts it back: with 1 waiting, the count
  // goes 1, 0, 1.
  EXPECT_EQ(CoroutineFramePool::FreeCount(), waiting - 1) << "the new coroutine took the recycled frame";
  engine.Step(0.016f);
  engine.Step(0.016f);
  EXPECT_EQ(r->finished, 2);
  EXPECT_EQ(CoroutineFramePool::FreeCount(), waiting);
}

TEST(CoroutineFramePoolTest, LargeFramesBypassThePool) {
  Engine engine;
  engine.scenes().Register("T", [](Scene&) {});
  auto* r = engine.scenes().LoadSceneNow("T").CreateObject("r").AddComponent<Repeater>();
  std::size_t waiting = CoroutineFramePool::FreeCount();
  r->StartCoroutine(r->Large());
  engine.Step(0.016f);
  engine.Step(0.016f);
  EXPECT_EQ(r->finished, 1);
  EXPECT_EQ(CoroutineFramePool::FreeCount(), waiting);
}

TEST(CoroutineFramePoolTest, BlocksAreReusedOnlyWithinTheirSizeClass) {
  constexpr std::size_t G = CoroutineFramePool::GRANULE;
  void* small = CoroutineFramePool::Allocate(G);
  CoroutineFramePool::Release(small, G);
  // One byte over G moves the request to the next class, although a free block of G has just been
  // released.
  void* bigger = CoroutineFramePool::Allocate(G + 1);
  EXPECT_NE(bigger, small) << "a frame one byte over the class must not get the smaller block";
  // A request for 1 byte rounds up to G, so it gets the first block. Release must be given a size
  // of the same class.
  void* same = CoroutineFramePool::Allocate(1);
  EXPECT_EQ(same, small);
  CoroutineFramePool::Release(same, 1);
  CoroutineFramePool::Release(bigger, G + 1);
  void* atTop = CoroutineFramePool::Allocate(CoroutineFramePool::LARGEST_POOLED);
  CoroutineFramePool::Release(atTop, CoroutineFramePool::LARGEST_POOLED);
  // The smallest size that still belongs to the top class.
  EXPECT_EQ(CoroutineFramePool::Allocate(CoroutineFramePool::LARGEST_POOLED - G + 1), atTop);
  CoroutineFramePool::Release(atTop, CoroutineFramePool::LARGEST_POOLED);
}

}  // namespace
