/*
 * Drives a combo list through its life: tricks added to the tracker become text lines above a
 * total line, and the hide message slides those lines out and leaves the total to fade. Lines come
 * from an object pool and go back to it, while the total is a fixed child of the list, so child
 * counts here include it. Timing is checked by stepping the engine by hand.
 */
#include "run/trick_display.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/pelka_constants.h"
#include "platform/core/message_bus.h"
#include "platform/pool/object_pool.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/ui_text.h"
#include "run/combo_tracker.h"
#include "run_fixture.h"

namespace {

class TrickDisplayTest : public RunFixture {
 protected:
  TrickDisplayTest() {
    scene->BeginBuild();
    auto* pool = Make("pool").AddComponent<ObjectPool>();
    // Lines are made from this template, which needs only a text component because the tests read
    // nothing else from a line.
    pool->RegisterTemplate(TrickDisplay::LINE_TEMPLATE, [](GameObject& root) { root.AddComponent<UiText>(); });
    tracker = Make("rider").AddComponent<ComboTracker>();
    GameObject& list = Make("comboList");
    grid = list.AddComponent<GridLayout>();
    // The total is parented to the list itself, so an empty list has one child and a list of n
    // lines has n + 1.
    total = Make("total", &list).AddComponent<UiText>();
    display = list.AddComponent<TrickDisplay>();
    scene->EndBuild();
    for (int i = 0; i < 3; ++i) {
      tricks[i].trickName = "Trick" + std::to_string(i + 1);
      tricks[i].score = 100;
    }
  }

  Transform& List() { return display->transform(); }
  // The child must exist and carry a UiText, as neither is checked; tests assert childCount first.
  std::string TextOf(int child) { return List().GetChild(child)->gameObject().GetComponent<UiText>()->text(); }
  void Hide() { engine.messageBus().Publish(PelkaConstants::HIDE_TRICK); }

  ComboTracker* tracker = nullptr;
  GridLayout* grid = nullptr;
  UiText* total = nullptr;
  TrickDisplay* display = nullptr;
  std::array<TrickData, 3> tricks;
};

TEST_F(TrickDisplayTest, LinesAndTotalFollowTheComboThenShowItsPoints) {
  TrickData first, second;
  first.trickName = "Selfie";
  first.score = 100;
  second.trickName = "Wave";
  second.score = 250;

  tracker->AddCombo(first);
  ASSERT_EQ(List().childCount(), 2);
  EXPECT_EQ(TextOf(0), "Selfie");
  EXPECT_EQ(TextOf(1), "_________\n100 x 1");

  tracker->AddCombo(second);
  ASSERT_EQ(List().childCount(), 3);
  EXPECT_EQ(TextOf(0), "Selfie");
  EXPECT_EQ(TextOf(1), "+ Wave");
  EXPECT_EQ(TextOf(2), "_________\n350 x 2");
  // The total has to stay the last child, so a new line goes in before it: Selfie, + Wave, total.
  EXPECT_EQ(List().GetChild(2), &total->transform());

  Hide();
  // The sum times the trick count: (100 + 250) x 2 = 700.
  EXPECT_EQ(total->text(), "700");
  EXPECT_FALSE(grid->enabled());
}

TEST_F(TrickDisplayTest, NewLinesFadeIn) {
  tracker->AddCombo(tricks[0]);
  UiText* line = List().GetChild(0)->gameObject().GetComponent<UiText>();
  EXPECT_FLOAT_EQ(line->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(total->alpha(), 0.0f);
  Steps(40);
  EXPECT_FLOAT_EQ(line->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(total->alpha(), 1.0f);
}

TEST_F(TrickDisplayTest, HidingSlidesLinesOutNewestFirstAtIntervals) {
  for (const TrickData& t : tricks) tracker->AddCombo(t);
  Steps(40);  // faded in and laid out
  std::array<GameObject*, 3> lines{};
  // Children run oldest first, with the total at index 3. The pointers are taken before hiding
  // because the lines leave the list as they go.
  for (int i = 0; i < 3; ++i) lines[i] = &List().GetChild(i)->gameObject();

  const double hiddenAt = engine.time().time();
  Hide();
  // -1 means not moved yet, so only the first frame with x above 0 is recorded for a line.
  std::array<double, 3> movedAfter{-1, -1, -1};
  // Small steps keep the error of two steps, 0.01 s, far below the 0.15 s interval. 200 of them
  // make 1 s, well past the last start at 0.45 s.
  const float step = 0.005f;
  for (int frame = 0; frame < 200; ++frame) {
    engine.Step(step);
    for (int i = 0; i < 3; ++i)
      if (movedAfter[i] < 0 && lines[i]->transform().localPosition().x > 0)
        movedAfter[i] = engine.time().time() - hiddenAt;
  }
  // Newest line (index 2) first, 0.15 s apart.
  EXPECT_NEAR(movedAfter[2], 0.15, 2 * step);
  EXPECT_NEAR(movedAfter[1], 0.30, 2 * step);
  EXPECT_NEAR(movedAfter[0], 0.45, 2 * step);
  // Every line went back to the pool; the total line is left alone, fading.
  ASSERT_EQ(List().childCount(), 1);
  EXPECT_EQ(List().GetChild(0), &total->transform());
  EXPECT_LT(total->alpha(), 1.0f);
  for (GameObject* line : lines) EXPECT_FALSE(line->activeInHierarchy());
}

TEST_F(TrickDisplayTest, NewComboAfterHidingStartsFreshWithoutPrefix) {
  tracker->AddCombo(tricks[0]);
  tracker->FlushComboQueue();
  Hide();
  Steps(24);  // the line is gone, the total line is still fading out
  tracker->AddCombo(tricks[1]);
  ASSERT_EQ(List().childCount(), 2);
  EXPECT_EQ(TextOf(0), "Trick2");
  EXPECT_EQ(TextOf(1), "_________\n100 x 1");
  Steps(120);
  // The old fade-out must not win over the new fade-in.
  EXPECT_FLOAT_EQ(total->alpha(), 1.0f);
}

TEST_F(TrickDisplayTest, HidingAnEmptyListOnlyDisablesTheLayout) {
  Hide();
  Steps(60);
  EXPECT_EQ(List().childCount(), 1);
  // With no combo there are no points to show, so hiding must not write a text such as 0.
  EXPECT_EQ(total->text(), "");
  EXPECT_FALSE(grid->enabled());
}

}  // namespace
