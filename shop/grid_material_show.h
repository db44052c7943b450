// Reveals a shop grid diagonally: cells are shown slice by slice (column + row the same), one slice
// every delayPerSlice seconds, then OnShowCompleted is raised.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"

class GridLayout;
class UiElement;

namespace BraceUI {

class GridMaterialShow : public Component {
 public:
  GridLayout* grid = nullptr;
  // The grid's constraint: a fixed number of columns, or of rows when columns is 0 (neither: no cells).
  int fixedColumns = 0;
  int fixedRows = 0;
  float delayPerSlice = 0.2f;
  Event<> OnShowCompleted;

  void Init();
  void Hide();

  // The element indices of each slice, highest column first; empty cells are left out.
  static std::vector<std::vector<int>> Slices(int count, int fixedColumns, int fixedRows);

 private:
  Coroutine Reveal(std::vector<std::vector<int>> slices);
  std::vector<UiElement*> elements;
};

}  // namespace BraceUI
