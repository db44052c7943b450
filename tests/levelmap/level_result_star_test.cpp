/*
 * Takes one star through a real engine with a level that has earned star_1 and nothing else. The
 * same counter runs through both halves, so the later bounds build on the first count.
 */
#include "levelmap/level_result_star.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/ui/ui_element.h"

namespace {

TEST(LevelResultStarTest, AStarShowsWhenTheCurrentLevelEarnedItAndTellsWhenItIsShown) {
  Engine engine;
  engine.scenes().Register("Results", [](Scene&) {});
  Scene& scene = engine.scenes().LoadSceneNow("Results");
  engine.levelMap().SetCurrentLevel("W1_L1");
  engine.levelMap().SetProperty("W1_L1", "star_1", true);
  scene.BeginBuild();
  GameObject& o = scene.CreateObject("Star");
  auto* element = o.AddComponent<UiElement>();
  element->startHidden = true;
  auto* star = o.AddComponent<LevelResultStar>();
  star->element = element;
  scene.EndBuild();
  engine.Step(1.0f / 60);

  int told = 0;
  star->propertyName = "star_2";
  star->Show([&told] { ++told; });
  EXPECT_EQ(told, 1);  // not earned: told at once, nothing shown
  EXPECT_FALSE(element->isVisible());

  star->propertyName = "star_1";
  star->Show([&told] { ++told; });
  star->Show([&told] { told += 10; });
  for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60);
  EXPECT_TRUE(element->isVisible());
  // From 1, the second callback alone brings the count to 11. Attached twice it would give 21,
  // which the upper bound shuts out.
  EXPECT_GE(told, 11);  // the latest callback, attached once
  EXPECT_LT(told, 21);

  // star_1 is still earned here, so the refusal comes from the debug flag.
  star->isDebug = true;
  EXPECT_FALSE(star->IsShow());
}

}  // namespace
