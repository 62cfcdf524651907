// Partial repaints must show what a full repaint would, and cost no more than they need.
#include <random>

#include "gfx/canvas/render_surface.h"
#include "gfx/control/control.h"
#include "gfx/text/text_label.h"
#include "gfx/view/line_shape.h"
#include "tests/fixtures/gfx/graphics_test.h"

namespace {

// Changes views on a page, lets the fixture paint, and checks the pixels that arrive on the fake
// display, in places against a full repaint. Painters that count their draws, and the display's
// own counters, show what a repaint costs. Such tests paint once before they measure, where the
// first painting would hide the result. Many expected colours and areas are exact, so even a small
// change in blending or rounding shows.
constexpr Color kRed = 0xFFFF0000;
constexpr Color kBlue = 0xFF0000FF;

// The count stays as it is when a repaint uses the view's stored pixels again, which is how the
// tests tell drawing from copying.
class CountingPainter : public CViewDelegate {
 public:
  explicit CountingPainter(CView* parent) { CreateView(parent); }
  void OnDraw(SkCanvas& canvas) override {
    ++draws;
    DrawTextLine(canvas, u"drawn", 0, 20, {});
  }

  int draws = 0;
};

// Asks for an update of its view each time it draws, and may grow the view the first time.
class RestlessPainter : public CountingPainter {
 public:
  using CountingPainter::CountingPainter;
  // The base class counts first, so the count is 1 during the first draw only. Without that
  // condition every draw would widen the view by ten and ask for another.
  void OnDraw(SkCanvas& canvas) override {
    CountingPainter::OnDraw(canvas);
    GetView()->RequestUpdate();
    if (grows && draws == 1) GetView()->SetWidth(GetView()->GetWidth() + 10);
  }

  bool grows = false;
};

class RepaintTest : public GraphicsTest {
 protected:
  static CView* AddLabel(CView* parent, const Rect& frame, std::u16string_view text) {
    auto* label = Create<CTextLabel>(parent);
    Place(label->GetView(), frame);
    label->GetView()->SetTextColor(kWhite);
    label->SetText(text);
    return label->GetView();
  }
};

TEST_F(RepaintTest, EveryChangeLeavesTheScreenAsAFullRepaintWould) {
  CView* glass = AddView(page, Rect::FromSize(50, 50, 200, 150), 0x80FF4000);
  CView* pane = AddView(page, Rect::FromSize(150, 120, 200, 150), 0x8000A0FF);
  CView* window = AddView(page, Rect::FromSize(400, 60, 160, 120), 0xFF304050);
  window->SetClipChildren(true);
  // Reaches 60 pixels past the right edge of its window and 50 past the bottom, so that the
  // clipping has something to cut off.
  CView* clipped = AddView(window, Rect::FromSize(100, 80, 120, 90), 0xC040FF40);
  CView* cached = AddView(page, Rect::FromSize(380, 260, 200, 80), 0x80FFFFFF);
  cached->SetCacheAsBitmap(true);
  CView* in_cache = AddLabel(cached, Rect::FromSize(10, 10, 150, 30), u"Cached text");
  CView* turned = AddLabel(page, Rect::FromSize(120, 300, 180, 40), u"Turned by 90 degrees");
  turned->SetBackgroundColor(0x80FFFF00);
  // The pivot is the middle of the 180 by 40 label. Turned about the page's point (210, 320), it
  // covers x from 190 to 230 and y from 230 to 410.
  turned->SetPivotX(90);
  turned->SetPivotY(20);
  turned->SetRotation(90);
  CView* label = AddLabel(page, Rect::FromSize(100, 100, 400, 60), u"A label across them all");
  SavePng("repaint");
  // Inside the frame of the clipped view but outside its window, which ends at (560, 180).
  EXPECT_EQ(PixelAt(570, 190), kPageColor);
  // Only the turned label reaches this point, and the next one lies only in the frame that it had
  // before turning.
  EXPECT_NE(PixelAt(195, 235 + 170), kPageColor);
  EXPECT_EQ(PixelAt(125, 320), kPageColor);

  const std::vector<CView*> views{glass, pane, window, clipped, cached, in_cache, turned, label};
  // The seed is fixed and the generator is defined by the standard, so a failing round comes again
  // in the next run.
  std::minstd_rand random(1);
  // Gives 0 to limit - 1, so below(81) - 40 moves a view by -40 to 40 pixels.
  const auto below = [&](size_t limit) { return static_cast<int>(random() % limit); };
  for (int round = 0; round < 40; ++round) {
    for (int change = 0; change < 3; ++change) {
      CView* view = views[below(views.size())];
      switch (below(3)) {
        case 0:
          view->SetPosition(view->GetX() + below(81) - 40, view->GetY() + below(81) - 40);
          break;
        case 1:
          view->SetSize(40 + below(200), 20 + below(120));
          break;
        default:
          // Half of these changes make the view opaque, since covering what lies behind takes
          // another path than blending with it.
          view->SetAlpha(below(2) ? kOpaqueAlpha : below(256));
      }
    }
    // Three changes go into each repaint, so that their areas can overlap and merge.
    ASSERT_TRUE(MatchesFullRepaint()) << "round " << round;
  }
}

TEST_F(RepaintTest, RectangleThatGrowsIntoAnEarlierOneIsBlendedOnce) {
  AddView(page, Rect::FromSize(0, 0, 300, 300), 0x80FFFFFF);
  Paint();
  for (const Rect& area : {Rect{100, 0, 120, 20}, Rect{0, 0, 20, 100}, Rect{10, 90, 200, 110}}) {
    runtime->screen.InvalidateArea(area);
  }
  // The third area overlaps the second, and together they become {0, 0, 200, 110}. That now
  // contains the first area, whose entry is emptied; painted twice, the half-transparent view
  // would be blended twice there.
  const std::vector<Rect> expected{{}, {0, 0, 200, 110}};
  EXPECT_TRUE(std::ranges::equal(runtime->screen.DirtyRects(), expected));
  EXPECT_TRUE(MatchesFullRepaint());
}

TEST(DirtyRegionTest, IgnoresWhatIsOffScreenAndGivesUpAfterFortyAreas) {
  constexpr Rect kScreen{0, 0, 1024, 768};
  DirtyRegion region(kScreen);
  // The right edge is not part of a rectangle, so one that ends at 0 has no pixel on the screen.
  EXPECT_FALSE(region.Add({-20, 0, 0, 10}));
  // Gaps of ten pixels keep these areas from merging.
  for (int i = 0; i < 40; ++i) region.Add(Rect::FromSize(i * 20, 0, 10, 10));
  EXPECT_EQ(region.Rects().size(), 40u);
  // The forty-first area does not fit, and the region becomes the whole screen.
  region.Add({0, 100, 10, 110});
  EXPECT_EQ(region.Take(), std::vector{kScreen});
}

TEST_F(RepaintTest, IdlePassCopiesNothingAndAMoveOnlyItsArea) {
  CView* dot = AddView(page, Rect::FromSize(10, 10, 10, 10), kRed);
  Paint();
  // The first painting wrote the whole page; counting starts after it.
  firmware.display.blt_count = firmware.display.pixels_written = 0;
  RunFor(500);
  EXPECT_EQ(firmware.display.blt_count, 0u);
  dot->SetX(100);
  Paint();
  // 100 pixels where the dot was and 100 where it is now.
  EXPECT_EQ(firmware.display.pixels_written, 200u);
}

TEST_F(RepaintTest, CoveredPageIsNotDrawnUntilItShows) {
  auto* painter = Create<CountingPainter>(page);
  Place(painter->GetView(), Rect::FromSize(10, 10, 600, 400));
  painter->GetView()->SetHasContent(true);
  // A sibling above the page, opaque and of the same size, so nothing of the page can be seen.
  CView* cover = AddView(page->GetParent(), page->GetBounds(), kBlue);
  Paint();
  EXPECT_EQ(painter->draws, 0);
  EXPECT_EQ(painter->GetView()->GetSurface(), nullptr);

  // One step below opaque is enough for the page to show through, and so it has to be drawn.
  cover->SetAlpha(254);
  Paint();
  cover->Invalidate();
  Paint();
  // The second repaint blends the painter's stored pixels again without a new draw.
  EXPECT_EQ(painter->draws, 1);
  // The view has 600 * 400 pixels, but its surface stays below 4000, near the size of the short
  // text.
  EXPECT_LT(painter->GetView()->GetSurface()->Pixels().size(), 100u * 40);
}

TEST_F(RepaintTest, ViewChangedWhileItDrawsComesToRest) {
  // The pixels answer a request made while drawing; a new size drops them and has them drawn again.
  auto* asking = Create<RestlessPainter>(page);
  Place(asking->GetView(), Rect::FromSize(10, 10, 200, 40));
  auto* growing = Create<RestlessPainter>(page);
  growing->grows = true;
  Place(growing->GetView(), Rect::FromSize(10, 100, 200, 40));
  for (const RestlessPainter* painter : {asking, growing}) painter->GetView()->SetHasContent(true);
  // More passes than either painter needs, so a view that kept asking would show in the counts.
  for (int pass = 0; pass < 4; ++pass) Paint();
  EXPECT_EQ(asking->draws, 1);
  // Once at the old width and once at the new one.
  EXPECT_EQ(growing->draws, 2);
  for (const RestlessPainter* painter : {asking, growing}) {
    EXPECT_FALSE(painter->GetView()->IsDirty());
    EXPECT_NE(painter->GetView()->GetSurface(), nullptr);
  }
}

TEST_F(RepaintTest, TooltipSentBehindThePagesDisappears) {
  CToolTip& tooltip = runtime->RootWindow().ToolTip();
  CView* view = tooltip.GetView();
  view->SetPosition(100, 100);
  view->SetWidth(126);
  tooltip.SetText(u"Fan speed");
  view->SetVisible(true);
  Paint();
  // The test sets only the width; the height of 26 comes from the tooltip itself.
  EXPECT_EQ(BoundsOfColor({0, 0, 400, 300}, kWhite), Rect::FromSize(100, 100, 126, 26));
  EXPECT_FALSE(BoundsOfInk(view->GetBounds(), kWhite).IsEmpty());

  // The tooltip is still visible but now lies behind the page, so its old place must show the
  // plain page.
  view->SendToBack();
  view->RequestUpdate();
  Paint();
  EXPECT_TRUE(BoundsOfInk({0, 0, 400, 300}, kPageColor).IsEmpty());
}

TEST_F(RepaintTest, ViewLosesItsPixelsOffScreenAndGetsThemBack) {
  CView* list = AddView(page, Rect::FromSize(0, 0, 200, 30));
  CView* row = AddLabel(list, Rect::FromSize(0, 0, 200, 30), u"Row");
  Paint();
  const Rect ink = BoundsOfInk(row->GetBounds(), kPageColor);
  // The list is 200 wide, so this puts it wholly beyond the left edge.
  list->SetX(-201);
  Paint();
  EXPECT_EQ(row->GetSurface(), nullptr);
  list->SetX(0);
  // A single pass has to be enough to draw the row again.
  runtime->input.RunPass();
  EXPECT_EQ(BoundsOfInk(row->GetBounds(), kPageColor), ink);
}

TEST_F(RepaintTest, AlphasMultiplyAndTheColourMatrixApplies) {
  page->SetBackgroundColor(kBlack);
  CView* outer = AddView(page, Rect::FromSize(0, 0, 10, 10));
  outer->SetAlpha(128);
  AddView(outer, Rect::FromSize(0, 0, 10, 10), kRed)->SetAlpha(128);
  CView* swapped = AddView(page, Rect::FromSize(20, 0, 10, 10), kRed);
  // Four rows of five factors, for red, green, blue and alpha, with a constant at the end of each.
  // Green becomes the constant 51, or 0x33, and blue takes the old red of 255.
  swapped->SetColorMatrix({0, 0, 0, 0, 0, 0, 0, 0, 0, 51, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0});
  swapped->SetColorMatrixEnabled(true);
  Paint();
  // 255 * (128 / 255) * (128 / 255) is about 64, or 0x40.
  EXPECT_EQ(PixelAt(5, 5), 0xFF400000);
  EXPECT_EQ(PixelAt(25, 5), 0xFF0033FF);
}

TEST_F(RepaintTest, BlurBehindSpreadsOverTwentyOnePixelsAndDoesNotAccumulate) {
  page->SetBackgroundColor(kBlack);
  AddView(page, Rect::FromSize(100, 0, 100, 300), kWhite);
  CView* dialog = AddView(page, Rect::FromSize(600, 600, 50, 50), kRed);
  dialog->SetBlurBehind(true);
  Paint();
  // The second painting must blur the page afresh. Blurring what the first one left on the screen
  // would spread the stripe further.
  dialog->SetX(610);
  Paint();
  EXPECT_EQ(PixelAt(89, 100), kBlack);
  // The blur reaches ten pixels to each side. At 90 it takes in the columns 80 to 100, of which
  // only the last is white: 255 / 21 is about 12, or 0x0C. At 89 it meets no white, and at 110
  // nothing else.
  EXPECT_EQ(PixelAt(90, 100), 0xFF0C0C0C);
  EXPECT_EQ(PixelAt(110, 100), kWhite);
  // The dialog itself stays sharp.
  EXPECT_EQ(BoundsOfColor(page->GetBounds(), kRed), dialog->GetBounds());
}

TEST_F(RepaintTest, LockedPixelsSurviveWhenTheSurfaceIsPreserved) {
  CView* view = AddView(page, Rect::FromSize(10, 10, 4, 4));
  // Keeps what is written straight into the pixels below through the update that is asked for
  // next.
  view->SetPreserveSurface(true);
  std::ranges::fill(view->LockPixels(), kRed);
  view->RequestUpdate();
  Paint();
  EXPECT_EQ(CountPixels(page->GetBounds(), kRed), 16);
  // A negative width counts as an empty view, which has no pixels to lend out.
  view->SetWidth(-6);
  EXPECT_TRUE(view->LockPixels().empty());
}

TEST_F(RepaintTest, ShapesAreDrawnWhereTheyBelong) {
  const auto add_line = [&](CLineShape::Mode mode, int top) {
    CView* view = Create<CLineShape>(page, mode)->GetView();
    Place(view, Rect::FromSize(10, top, 400, 2));
    view->SetTextColor(kRed);
    return view->GetBounds();
  };
  const Rect center = add_line(CLineShape::Mode::Center, 10);
  const Rect edge = add_line(CLineShape::Mode::Edge, 20);
  const Rect fading = add_line(CLineShape::Mode::FadeRight, 30);
  auto* box = Create<CControl>(page);
  box->ApplyProperties({{PropertyId::Y, 100},
                        {PropertyId::Width, 100},
                        {PropertyId::Height, 40},
                        {PropertyId::Fill, true},
                        {PropertyId::Border, true},
                        {PropertyId::FillColor, kBlue},
                        {PropertyId::BorderColor, kRed}});
  box->UpdateVisualState();
  auto* widget = Create<CWidget>(page);
  Place(widget->GetView(), Rect::FromSize(200, 100, 200, 100));
  widget->shadow_color = kWhite;
  widget->GetView()->SetShadow(true);
  CView* shadowed = AddLabel(widget->ContentView(), Rect::FromSize(0, 0, 140, 40), u"Shadow");
  shadowed->SetShadow(true);
  SavePng("shapes");

  // Both rows of the line are filled, 2 * 400 pixels.
  EXPECT_EQ(CountPixels(center.Grown(2), kRed), 800);
  // Only the lower of the two rows is drawn.
  EXPECT_EQ(BoundsOfColor(edge.Grown(2), kRed), Rect::FromSize(10, 21, 400, 1));
  // The pixels are compared as numbers, in which red outweighs green and blue, so a falling value
  // means that the red fades towards the right.
  EXPECT_GT(PixelAt(20, fading.top), PixelAt(200, fading.top));
  EXPECT_GT(PixelAt(200, fading.top), PixelAt(400, fading.top));
  const Rect frame = box->GetView()->GetBounds();
  // The border is one pixel wide and lies two pixels inside the frame, with the fill directly
  // within it.
  EXPECT_EQ(BoundsOfColor(frame, kBlue), frame.Grown(-3));
  EXPECT_EQ(BoundsOfColor(frame, kRed), frame.Grown(-2));
  EXPECT_NE(PixelAt(300, 106), kPageColor);
  // Both points lie in the widget beside its label, so only a shadow under the fill could make
  // them differ.
  EXPECT_EQ(PixelAt(360, 150), PixelAt(360, 112)) << "the shadow shows through the fill";
}

TEST_F(RepaintTest, SavedScreenComesBack) {
  Paint();
  const std::vector<uint32_t> saved = firmware.display.pixels;
  runtime->frame_buffer.SaveScreen();
  page->SetBackgroundColor(kRed);
  Paint();
  runtime->frame_buffer.RestoreScreen();
  // Nothing is painted after the restore, so these are the saved pixels and not a page drawn
  // again.
  EXPECT_TRUE(firmware.display.pixels == saved);
}

}  // namespace
