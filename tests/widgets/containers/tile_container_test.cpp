#include "widgets/containers/tile_container.h"

#include "tests/widgets/containers/container_test.h"
#include "widgets/containers/page_container.h"

namespace {

constexpr Color kFocusColor = 0xFF2060A0;
constexpr Color kHoverColor = 0xFF60A020;

class TileTest : public ContainerTest {
 protected:
  // A page with a tile of two buttons side by side, and a button below the tile.
  void Build(PlacementMode mode) {
    auto* container = Add<CPageContainer>(page, {0, 0, 1024, 768});
    tile = Add<CTileContainer>(container->GetContent(), Rect::FromSize(100, 100, 400, 60),
                               {{PropertyId::PlacementMode, static_cast<uint32_t>(mode)},
                                {PropertyId::FocusedBackground, kFocusColor},
                                {PropertyId::HoveredBackground, kHoverColor}});
    inside = AddButtons(tile, 2);
    below = Add<CButton>(container->GetContent(), Rect::FromSize(100, 300, 100, 30))->GetView();
    Paint();
    reports.clear();
  }

  // The colour of the tile's backdrop, which shows beside its buttons and away from the pointer.
  static Color Backdrop() { return ColorAt({490, 150}); }
  static Color ColorAt(Point point) {
    return CountPixels(Rect::FromSize(point.x, point.y, 1, 1), kFocusColor) != 0   ? kFocusColor
           : CountPixels(Rect::FromSize(point.x, point.y, 1, 1), kHoverColor) != 0 ? kHoverColor
                                                                                   : kPageColor;
  }

  CTileContainer* tile = nullptr;
  std::vector<CView*> inside;
  CView* below = nullptr;
};

TEST_F(TileTest, TheFocusLightsItAndIsReportedOnTheWayInAndOut) {
  Build(PlacementMode::TopLeft);
  Focus(inside[0]);
  Paint();
  EXPECT_EQ(Take(tile, WidgetEvent::TileFocus), std::vector<Bytes>{Bytes{}});
  EXPECT_EQ(Backdrop(), kFocusColor);

  MoveTo({420, 110});
  EXPECT_EQ(Backdrop(), kFocusColor) << "the focus outshines the pointer";
  MoveTo({700, 500});
  EXPECT_EQ(Backdrop(), kFocusColor);

  Focus(below);
  Paint();
  EXPECT_EQ(Take(tile, WidgetEvent::TileFocus), std::vector<Bytes>{ToVector(BytesOf(3u))});
  EXPECT_EQ(Backdrop(), kPageColor);

  MoveTo(CenterOf(inside[1]));
  EXPECT_EQ(Backdrop(), kHoverColor);
  MoveTo({700, 500});
  EXPECT_EQ(Backdrop(), kPageColor);
}

TEST_F(TileTest, OnlyATileThatKeepsTheArrowsWrapsThemAround) {
  for (const PlacementMode mode : {PlacementMode::TopLeft, PlacementMode::TopLeftKeepingArrows}) {
    Build(mode);
    Focus(inside[1]);
    Key(efi::kScanRight);
    EXPECT_EQ(Focused(), mode == PlacementMode::TopLeft ? below : inside[0])
        << static_cast<int>(mode);
    page->RemoveChild(page->GetFirstChild());
  }
}

}  // namespace
