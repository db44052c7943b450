// Lays its child rows out top-down from its own position in as many columns as
// the screen canvas needs to keep them above its bottom edge; each row is at
// least a touch target tall, and the buttons inside a row line up at its right
// end.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/screen_canvas_lookup.h"

class GameObject;

class UiStackLayout : public Component {
 public:
  float rowHeight = 100;
  float gap = 16;
  float minRowMm = 9;
  // Space kept free below the stack (for a back button).
  float bottomMargin = 0;
  float columnWidth = 800;
  int maxColumns = 3;

  void Apply();
  int columns() const { return usedColumns; }
  float effectiveRowHeight() const { return usedRow; }

  void Start() override { Apply(); }
  void LateUpdate() override;

 private:
  ScreenCanvasLookup canvasLookup;
  int seenRevision = -1;
  int usedColumns = 1;
  float usedRow = 0;
};

// Every anchor, then every stack, under `root`: a subtree about to be shown is
// laid out at once.
void ApplyLayouts(GameObject& root);
