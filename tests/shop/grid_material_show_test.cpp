#include "shop/grid_material_show.h"

#include <gtest/gtest.h>

namespace {

using Slices = std::vector<std::vector<int>>;

TEST(GridMaterialShowTest, CellsRevealInDiagonalSlices) {
  EXPECT_EQ(BraceUI::GridMaterialShow::Slices(7, 3, 0), (Slices{{0}, {1, 3}, {2, 4, 6}, {5}, {}}));
  // A fixed row count fills the grid column by column.
  EXPECT_EQ(BraceUI::GridMaterialShow::Slices(5, 0, 2), (Slices{{0}, {2, 1}, {4, 3}, {}}));
  EXPECT_TRUE(BraceUI::GridMaterialShow::Slices(4, 0, 0).empty());
  // Three columns always make three slices for one row, the empty ones included.
  EXPECT_EQ(BraceUI::GridMaterialShow::Slices(1, 3, 0), (Slices{{0}, {}, {}}));
}

}  // namespace
