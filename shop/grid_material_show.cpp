/*
 * Shows a grid's cells one diagonal after another. Init gathers the elements, Slices turns their
 * number into lists of indices, and the Reveal coroutine walks those lists against the same
 * element vector, so the two have to match.
 */
#include "shop/grid_material_show.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/ui_element.h"

namespace BraceUI {

// Five elements in 3 columns give 2 rows and the slices {0}, {1, 3}, {2, 4} and {}. Index 5 has no
// element, yet its slice stays in the result and costs Reveal one more delay.
std::vector<std::vector<int>> GridMaterialShow::Slices(int count, int fixedColumns, int fixedRows) {
  int columns = 0, rows = 0;
  if (fixedColumns > 0) {
    columns = fixedColumns;
    rows = (count + fixedColumns - 1) / fixedColumns;
  } else if (fixedRows > 0) {
    rows = fixedRows;
    columns = (count + fixedRows - 1) / fixedRows;
  }
  auto elementAt = [&](int column, int row) {
    int e = fixedColumns > 0 ? row * columns + column : column * rows + row;
    return e < count ? e : -1;
  };
  std::vector<std::vector<int>> slices;
  for (int s = 0; s <= columns + rows - 2; ++s) {
    Log::Info("slice: {}", s);
    std::vector<int>& slice = slices.emplace_back();
    for (int column = std::min(s, columns - 1); column >= 0; --column) {
      int row = s - column;
      // The row grows as the column falls, so the rest of this diagonal lies outside the grid too.
      if (row >= rows) break;
      int e = elementAt(column, row);
      if (e < 0) continue;
      Log::Info("item: {} {}", column, row);
      slice.push_back(e);
    }
  }
  return slices;
}

void GridMaterialShow::Init() {
  elements.clear();
  if (!grid) return;
  for (Transform* child : grid->transform().children()) {
    UiElement* e = child->gameObject().GetComponentInChildren<UiElement>(true);
    if (e) elements.push_back(e);
  }
  Log::Info("elements: {}", elements.size());
  StartCoroutine(Reveal(Slices(static_cast<int>(elements.size()), fixedColumns, fixedRows)));
}

// The slices are taken by value so that they live in the coroutine's frame across its waits.
Coroutine GridMaterialShow::Reveal(std::vector<std::vector<int>> slices) {
  co_await NextFrame();
  for (const std::vector<int>& slice : slices) {
    for (int e : slice) {
      Log::Info("show");
      elements[static_cast<std::size_t>(e)]->Show();
    }
    co_await Wait(delayPerSlice);
  }
  OnShowCompleted.Invoke();
}

void GridMaterialShow::Hide() {
  Log::Info("Hide: {}", elements.size());
  for (UiElement* e : elements) e->Hide(true);
}

}  // namespace BraceUI
