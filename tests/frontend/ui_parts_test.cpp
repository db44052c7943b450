// The interface's drawing components are found once per object; the cache must follow components
// that come and go.
#include "frontend/ui_parts.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "tests/frontend/offscreen_fixture.h"

namespace {

class UiPartsTest : public OffscreenFixture {};

TEST_F(UiPartsTest, FollowsComponentsAddedAndDestroyed) {
  frontend::UiPartsCache cache;
  GameObject& o = scene->CreateObject("Label");
  auto* first = o.AddComponent<UiText>();
  EXPECT_EQ(cache.Of(o).text, first);
  EXPECT_EQ(cache.Of(o).button, nullptr);
  auto* button = o.AddComponent<UiButton>();
  auto* image = o.AddComponent<UiImage>();
  EXPECT_EQ(cache.Of(o).button, button);
  ASSERT_EQ(cache.Of(o).pictureCount, 1);
  EXPECT_EQ(cache.Of(o).pictures[0], image);
  // A second label answers once the first has gone, as a lookup would.
  auto* second = o.AddComponent<UiText>();
  EXPECT_EQ(cache.Of(o).text, first);
  first->Destroy();
  engine.Step(1 / 60.0f);
  ASSERT_EQ(o.GetComponent<UiText>(), second);
  EXPECT_EQ(cache.Of(o).text, second);
  cache.EndFrame();
  cache.EndFrame();
  EXPECT_EQ(cache.Of(o).text, second) << "found again after being forgotten";
}

TEST_F(UiPartsTest, ObjectsAskedForInAnotherOrderGetTheirOwnParts) {
  frontend::UiPartsCache cache;
  GameObject& a = scene->CreateObject("A");
  GameObject& b = scene->CreateObject("B");
  GameObject& c = scene->CreateObject("C");
  auto* textA = a.AddComponent<UiText>();
  auto* buttonB = b.AddComponent<UiButton>();
  auto* imageC = c.AddComponent<UiImage>();
  auto check = [&](GameObject& o) {
    const frontend::UiParts& parts = cache.Of(o);
    EXPECT_EQ(parts.text, &o == &a ? textA : nullptr) << o.name();
    EXPECT_EQ(parts.button, &o == &b ? buttonB : nullptr) << o.name();
    EXPECT_EQ(parts.pictureCount, &o == &c ? 1 : 0) << o.name();
  };
  // Frame by frame: the same order, one left out, another order, one more, twice in one frame.
  const std::vector<std::vector<GameObject*>> frames = {{&a, &b, &c}, {&a, &b, &c}, {&a, &c},   {&c, &b, &a},
                                                        {&b, &a},     {&b, &a, &c}, {&a, &a, &c}, {&a, &b, &c}};
  for (const auto& frame : frames) {
    for (GameObject* o : frame) check(*o);
    cache.EndFrame();
  }
  EXPECT_EQ(cache.Of(c).pictures[0], imageC);
}

}  // namespace
