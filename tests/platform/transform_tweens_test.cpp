/*
 * Runs the ready-made transform tweens against real scene objects and checks the pose they leave
 * behind. A test creates an object, starts a tween on its transform in the fixture's own Tweens,
 * and moves time on with Advance. The engine supplies the scene and is stepped just once, to carry
 * out a deferred destroy.
 */
#include "platform/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/tween/tweens.h"

namespace {

class TransformTweensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Register("Test", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("Test");
  }
  void Advance(float seconds) { tweens.Update(seconds, seconds); }

  Engine engine;
  Scene* scene = nullptr;
  // Declared after the engine, so it is destroyed first, while the objects its tweens write to
  // still exist.
  Tweens tweens;
};

TEST_F(TransformTweensTest, MoveLocalRelativeMovesByTheOffset) {
  GameObject& o = scene->CreateObject("o");
  o.transform().SetLocalPosition({5, 1, 0});
  TransformTweens::MoveLocal(tweens, o.transform(), {2, 0, 0}, 1.0f).SetRelative();
  Advance(1.0f);
  EXPECT_EQ(o.transform().localPosition(), (Vec3{7, 1, 0}));
}

TEST_F(TransformTweensTest, MoveLocalXLeavesTheOtherAxesToOtherTweens) {
  GameObject& o = scene->CreateObject("o");
  TransformTweens::MoveLocalX(tweens, o.transform(), 430, 0.15f).SetEase(EaseType::Linear);
  // The y tween still has 0.85 s to run when x is done, so each must write its own axis and keep
  // the other's value.
  TransformTweens::MoveLocalY(tweens, o.transform(), -20, 1.0f).SetEase(EaseType::Linear);
  Advance(1.0f);
  EXPECT_EQ(o.transform().localPosition(), (Vec3{430, -20, 0}));
}

TEST_F(TransformTweensTest, WorldMoveUnderAParent) {
  GameObject& parent = scene->CreateObject("parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  GameObject& child = scene->CreateObject("child", &parent);
  // The target is in world space: under a parent at x = 10 the child's local position ends at
  // (-10,3,0).
  TransformTweens::Move(tweens, child.transform(), {0, 3, 0}, 0.5f);
  Advance(0.5f);
  Vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 0.0f, 1e-4f);
  EXPECT_NEAR(p.y, 3.0f, 1e-4f);
}

TEST_F(TransformTweensTest, RotateBeyond360KeepsTurningWithIncrementalLoops) {
  GameObject& pivot = scene->CreateObject("pivot");
  TransformTweens::Rotate(tweens, pivot.transform(), {0, 0, -180}, 180.0f)
      .SetEase(EaseType::Linear)
      .SetLoops(Tween::ENDLESS, LoopType::Incremental);
  for (int i = 0; i < 450; ++i) Advance(1.0f);  // 450 s: one and a quarter turns
  Vec3 right = pivot.transform().rotation() * Vec3::Right();
  // -450 degrees about z is the same as -90: +x turns to -y.
  EXPECT_NEAR(right.x, 0.0f, 1e-3f);
  EXPECT_NEAR(right.y, -1.0f, 1e-3f);
}

TEST_F(TransformTweensTest, PunchScaleReturnsToTheStartScale) {
  GameObject& o = scene->CreateObject("o");
  o.transform().SetLocalScale({2, 2, 2});
  TransformTweens::PunchScale(tweens, o.transform(), {0.3f, 0.3f, 0.3f}, 0.5f);
  Advance(0.1f);
  // Shows that the punch really moved the scale; without this, a tween that did nothing would pass
  // the final check.
  EXPECT_NE(o.transform().localScale(), (Vec3{2, 2, 2}));
  Advance(0.5f);
  EXPECT_EQ(o.transform().localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TransformTweensTest, TweenStopsWhenTheObjectIsDestroyed) {
  GameObject& o = scene->CreateObject("o");
  Tween t = TransformTweens::ScaleLocal(tweens, o.transform(), {3, 3, 3}, 1.0f);
  Advance(0.5f);
  o.Destroy();
  engine.Step(0.01f);  // deferred destroys happen at the end of the frame
  Advance(0.5f);       // must not touch the destroyed transform
  // Nobody killed the tween: it ended because its object is gone.
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
