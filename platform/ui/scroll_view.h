// A scroll view: its content (the first child) moves within a viewport along
// one axis, and the centring part brings a chosen item of the content to the
// viewport's middle.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class GameObject;

class UiScrollView : public Component {
 public:
  Vec2 viewport{800, 600};
  // Extent of the content along the scrolled axis.
  float contentLength = 0;
  bool vertical = true;

  // 0 shows the content's start; clamped to what the content allows.
  void SetOffset(float offset);
  void ScrollBy(float delta) { SetOffset(offset + delta); }
  float scrollOffset() const { return offset; }
  float maxOffset() const;

  void Start() override { SetOffset(offset); }

 private:
  float offset = 0;
};

// Centres items of its scroll view: the offset that puts an item's position
// in the content (anywhere below it) in the middle of the viewport, within
// what the content allows.
class UiScrollCenter : public Component {
 public:
  UiScrollView* scrollView = nullptr;
  void CenterOn(const GameObject& item);
};
