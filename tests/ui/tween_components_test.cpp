/*
 * Checks the tween components and the image scroller by stepping a real engine at a fixed rate and
 * looking at the end state. A test builds a widget, sets the component's fields and listeners,
 * calls DoPlay() and runs for longer than the duration, so that a completion raised twice would
 * show in the count. The scroller has no DoPlay() and is simply run.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_material.h"
#include "ui/animate_image_uv.h"
#include "ui/tween_animate_int.h"
#include "ui/tween_transform_local_move.h"
#include "ui/tween_transform_punch_scale.h"

namespace {

constexpr float FRAME = 1 / 20.f;

class TweenComponentFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Register("T", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("T");
  }
  // The small allowance absorbs float error in the running sum: 0.5 s is ten steps of 0.05, and a
  // sum just short of 0.5 must not cause an eleventh.
  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += FRAME) engine.Step(FRAME);
  }
  // Returns the component and hands its object back through the reference. Fields set by the
  // caller come after EndBuild(), so they suit components that read them at DoPlay().
  template <class T>
  T* Add(GameObject*& object) {
    scene->BeginBuild();
    object = &scene->CreateObject("Widget");
    T* component = object->AddComponent<T>();
    scene->EndBuild();
    return component;
  }

  Engine engine;
  Scene* scene = nullptr;
};

TEST_F(TweenComponentFixture, AnimateIntRisesToItsTargetAndCompletesOnce) {
  GameObject* object = nullptr;
  auto* counter = Add<BraceUI::TweenAnimateInt>(object);
  counter->duration = 0.5f;
  std::vector<int> values;
  int completions = 0;
  counter->onUpdate.Add([&](int v) { values.push_back(v); });
  counter->onComplete.Add([&] { ++completions; });
  counter->DoPlay(0, 250);
  Run(1);
  // More than two values show that the number was counted up and did not jump straight to 250.
  ASSERT_GT(values.size(), 2u);
  // Equal neighbours are allowed, because two steps may land on the same whole number.
  for (size_t i = 1; i < values.size(); ++i) EXPECT_LE(values[i - 1], values[i]);
  EXPECT_EQ(values.back(), 250);
  EXPECT_EQ(counter->variable, 250);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenComponentFixture, LocalMoveIsRelativeWhenAsked) {
  struct Case {
    bool relative;
    Vec3 expected;
  };
  // From (1, 2, 0), an absolute move to (3, 0, 0) ends exactly there, while a relative one adds it
  // and ends at (4, 2, 0).
  for (const Case& c : {Case{false, {3, 0, 0}}, Case{true, {4, 2, 0}}}) {
    SCOPED_TRACE(c.relative);
    GameObject* object = nullptr;
    auto* move = Add<BraceUI::TweenTransformLocalMove>(object);
    object->transform().SetLocalPosition({1, 2, 0});
    move->target = object;
    move->to = {3, 0, 0};
    move->setRelative = c.relative;
    move->duration = 0.3f;
    int completions = 0;
    move->OnComplete.Add([&] { ++completions; });
    move->DoPlay();
    Run(0.5f);
    EXPECT_EQ(object->transform().localPosition(), c.expected);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenComponentFixture, PunchScaleEndsAtTheOriginalScale) {
  GameObject* object = nullptr;
  auto* punch = Add<BraceUI::TweenTransformPunchScale>(object);
  punch->target = object;
  punch->punch = {0.5f, 0.5f, 0};
  punch->duration = 0.4f;
  int completions = 0;
  punch->onComplete.Add([&] { ++completions; });
  punch->DoPlay();
  // Half of the 0.4 s duration, so the punch is still under way; the next run takes the total to
  // 0.6 s, past the end.
  Run(0.2f);
  EXPECT_NE(object->transform().localScale(), (Vec3{1, 1, 1}));
  Run(0.4f);
  EXPECT_EQ(object->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenComponentFixture, ImageTextureScrollsHalfAWidthPerSecond) {
  GameObject* object = nullptr;
  scene->BeginBuild();
  object = &scene->CreateObject("Clouds");
  object->AddComponent<UiImage>();
  auto* material = object->AddComponent<UiMaterial>();
  object->AddComponent<BraceUI::AnimateImageUV>();
  scene->EndBuild();
  double start = engine.time().time();
  Run(1);
  double elapsed = engine.time().time() - start;
  // The offset follows the engine's total time, not the time since the component was made, hence
  // time() and not elapsed.
  EXPECT_NEAR(material->mainTextureOffset.x, 0.5 * engine.time().time(), 1e-4);
  EXPECT_NEAR(elapsed, 1.0, 1e-4);
  EXPECT_EQ(material->mainTextureOffset.y, 0.0f);
  // Past a whole width it wraps round; the picture repeats.
  Run(1.5f);
  // 2.5 s at half a width per second is 1.25 widths, which wraps to 0.25.
  EXPECT_NEAR(material->mainTextureOffset.x, 0.25f, 1e-3);
}

TEST_F(TweenComponentFixture, ImageWithoutMaterialIsLeftAlone) {
  GameObject* object = nullptr;
  scene->BeginBuild();
  object = &scene->CreateObject("Plain");
  object->AddComponent<UiImage>();
  object->AddComponent<BraceUI::AnimateImageUV>();
  scene->EndBuild();
  Run(0.5f);
  EXPECT_EQ(object->GetComponent<UiMaterial>(), nullptr);
}

}  // namespace
