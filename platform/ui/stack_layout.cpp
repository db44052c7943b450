/*
 * Arranges child rows into columns and sizes the buttons in them to match. Apply goes from the
 * free height to rows per column, then to the column count and row width, and places each child
 * last. LateUpdate repeats this only when the canvas revision differs from the one Apply stored.
 */
#include "platform/ui/stack_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/screen_canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_screen_anchor.h"

void UiStackLayout::LateUpdate() {
  auto* canvas = canvasLookup.Find(gameObject());
  if (canvas && canvas->revision() != seenRevision) Apply();
}

void UiStackLayout::Apply() {
  auto* canvas = canvasLookup.Find(gameObject());
  if (!canvas) return;
  seenRevision = canvas->revision();
  usedRow = std::max(rowHeight, canvas->MillimetresToUnits(minRowMm));
  int rows = transform().childCount();
  float top = transform().localPosition().y;
  // Canvas y is zero at the centre, so half the height is added to reach from the stack's top to
  // the bottom edge.
  float room = top + canvas->size().y * 0.5f - bottomMargin;
  // The last row needs no gap below it, hence the added one: 700 units with rows of 100 and gaps
  // of 16 give 716 / 116, so 6 rows.
  int perColumn = std::max(1, static_cast<int>(std::floor((room + gap) / (usedRow + gap))));
  usedColumns = std::clamp((rows + perColumn - 1) / perColumn, 1, std::max(1, maxColumns));
  // Rows are spread evenly: 8 rows at 6 per column make two columns of 4. Once maxColumns caps the
  // count, columns grow longer instead.
  int inColumn = (rows + usedColumns - 1) / usedColumns;
  float width = std::min(columnWidth, canvas->size().x / static_cast<float>(usedColumns) - gap * 2);
  for (int i = 0; i < rows; ++i) {
    int column = i / std::max(inColumn, 1), row = i % std::max(inColumn, 1);
    // Centres the columns on the stack: two of width 800 with a gap of 16 stand at -416 and 416.
    float x = (static_cast<float>(column) - (static_cast<float>(usedColumns) - 1) * 0.5f) * (width + gap * 2);
    Transform& child = *transform().GetChild(i);
    child.SetLocalPosition({x, -(usedRow * 0.5f) - static_cast<float>(row) * (usedRow + gap), 0});
    GameObject& o = child.gameObject();
    if (auto* b = o.GetComponent<UiButton>()) b->size = {width, usedRow};
    if (auto* img = o.GetComponent<UiImage>()) img->size = {width, usedRow};
    // Buttons inside a row are touch targets too, lined up at the row's right
    // end in their order.
    std::vector<Transform*> trailing;
    for (Transform* inner : child.children())
      if (inner->gameObject().GetComponent<UiButton>()) trailing.push_back(inner);
    float right = width * 0.5f - gap;
    // Goes from last to first, so the last button takes the right end.
    for (auto it = trailing.rbegin(); it != trailing.rend(); ++it) {
      GameObject& io = (*it)->gameObject();
      auto* b = io.GetComponent<UiButton>();
      b->size = {std::max(b->size.x, usedRow), usedRow};
      if (auto* img = io.GetComponent<UiImage>()) img->size = b->size;
      (*it)->SetLocalPosition({right - b->size.x * 0.5f, 0, 0});
      right -= b->size.x + gap;
    }
  }
}

void ApplyLayouts(GameObject& root) {
  std::vector<UiScreenAnchor*> anchors;
  root.GetComponentsInChildren(anchors, true);
  // Anchors go first because a stack measures its room from its own position.
  for (UiScreenAnchor* a : anchors) a->Apply();
  std::vector<UiStackLayout*> stacks;
  root.GetComponentsInChildren(stacks, true);
  for (UiStackLayout* s : stacks) s->Apply();
}
