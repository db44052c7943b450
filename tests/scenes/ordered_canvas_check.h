// Checks that a scene's canvas is drawn at its order through its SortingOrderSetter.
#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "ui/screen_utilities.h"

inline void ExpectOrderedCanvas(const Scene& scene, const char* name, int32_t order) {
  SCOPED_TRACE(name);
  GameObject* o = scene.Find(name);
  ASSERT_NE(o, nullptr);
  auto* setter = o->GetComponent<SortingOrderSetter>();
  ASSERT_NE(setter, nullptr);
  Canvas* canvas = o->GetComponent<Canvas>();
  EXPECT_EQ(canvas->sortingOrder, order);
  // A cleared canvas comes back to its own order.
  setter->ClearSortingOrder();
  EXPECT_EQ(canvas->sortingOrder, 0);
  setter->SetSortingOrder();
  EXPECT_EQ(canvas->sortingOrder, order);
}
