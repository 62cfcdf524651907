/*
 * Lays out one pinned and two free children at several widths and modes, then compares the
 * positions and the extent.
 */
#include "widgets/layouts/placement_layout.h"

#include "tests/fixtures/gfx/graphics_test.h"

namespace {

using PlacementLayoutTest = GraphicsTest;

TEST_F(PlacementLayoutTest, ChildrenTakeTheFirstFreeSpot) {
  // The pinned child covers x 10 to 110 and y 10 to 50. At width 300 the free ones start at 110 +
  // 5 = 115 and 115 + 50 + 5 = 170. At 170 the second no longer fits and drops to y 10 + 20 + 5 =
  // 35; at 160 neither fits beside the pinned child, so both go to y 50 + 5 = 55.
  const struct {
    PlacementMode mode;
    int width;
    Point first;
    Point second;
    int extent;
  } cases[] = {
      {PlacementMode::TopLeft, 300, {115, 10}, {170, 10}, 60},
      {PlacementMode::TopLeft, 170, {115, 10}, {115, 35}, 65},
      {PlacementMode::TopLeft, 160, {10, 55}, {65, 55}, 85},
      {PlacementMode::BottomRight, 300, {175, 180}, {240, 180}, 210},
  };
  for (const auto& test : cases) {
    CView* view = AddView(page, {0, 0, test.width, 200});
    AddView(view, Rect::FromSize(10, 10, 100, 40))->SetPinned(true);
    const CView* first = AddView(view, {0, 0, 50, 20});
    const CView* second = AddView(view, {0, 0, 50, 20});
    const auto layout = MakeRef<CPlacementLayout>();
    layout->mode = test.mode;
    SetLayoutMargins(
        *layout, {.padding_left = 10, .padding_top = 10, .horizontal_gap = 5, .vertical_gap = 5});
    view->SetLayout(layout);

    EXPECT_EQ((Point{first->GetX(), first->GetY()}), test.first) << test.width;
    EXPECT_EQ((Point{second->GetX(), second->GetY()}), test.second) << test.width;
    EXPECT_EQ(layout->Extent(), test.extent) << test.width;
  }
}

}  // namespace
