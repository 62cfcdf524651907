// The view tree: ownership, geometry, layouts and listeners.
#include "gfx/canvas/screen_scale.h"
#include "gfx/control/control.h"
#include "tests/fixtures/gfx/graphics_test.h"

namespace {

// Builds small view trees and checks who owns what, where views end up, which one is hit or
// focused, and when listeners run. Column is a layout that stacks children from top to bottom at
// the full width of their parent, and it also records how deeply its own placing was nested and
// how high a removed child was. Geometry is compared through GetBounds, which gives page
// coordinates, while positions are set relative to the parent. Most tests make one change at a
// time and look at the result without painting.
class Column : public CLayout {
 public:
  void OnChildRemoved(CView* view, CView* child) override {
    // Asks the removed child for its height, which works only if the child is told of before it is
    // destroyed.
    removed_height = child->GetHeight();
    Layout(view);
  }

  int removed_height = 0;
  int deepest = 0;

 private:
  void PlaceChildren(CView* view) override {
    // Moving and resizing children changes the parent's content, which could start this layout
    // again from inside the loop. `deepest` would then exceed 1.
    deepest = std::max(deepest, ++depth_);
    int y = 0;
    for (CView* child = view->GetFirstChild(); child; child = child->GetNextSibling()) {
      child->SetY(y);
      child->SetWidth(view->GetWidth());
      // Read after the width is set, so a child whose height follows its width is counted with its
      // new height.
      y += child->GetHeight();
    }
    --depth_;
  }

  int depth_ = 0;
};

using ViewTest = GraphicsTest;

// Walks the sibling links in both directions and expects the same order, so a restacking that
// mends only one direction fails here. The backward walk inserts at the front to end up in forward
// order.
std::vector<int> ChildIds(const CView* view) {
  std::vector<int> forward;
  std::vector<int> backward;
  for (CView* child = view->GetFirstChild(); child; child = child->GetNextSibling())
    forward.push_back(child->GetId());
  for (CView* child = view->GetLastChild(); child; child = child->GetPrevSibling())
    backward.insert(backward.begin(), child->GetId());
  EXPECT_EQ(forward, backward);
  return forward;
}

TEST_F(ViewTest, ChildrenAreRestackedAndDieWithTheirParent) {
  CView* parent = AddView(page, {});
  for (int id = 1; id <= 4; ++id) CView::Create(parent)->SetId(id);
  parent->FindById(1)->BringToFront();
  parent->FindById(4)->SendToBack();
  // The last child is in front. From 1 2 3 4, bringing 1 to the front gives 2 3 4 1, and sending 4
  // to the back gives 4 2 3 1.
  EXPECT_EQ(ChildIds(parent), (std::vector{4, 2, 3, 1}));
  parent->ReorderChildren(std::array{parent->FindById(3), parent->FindById(4)});
  // The views named go to the end in the order given, and the others keep theirs before them.
  EXPECT_EQ(ChildIds(parent), (std::vector{2, 1, 3, 4}));

  // A weak reference does not keep the control alive, so it shows that removing a view destroys
  // what lies two levels below it.
  const Weak<CControl> control = Create<CControl>(parent->FindById(3));
  page->RemoveChild(parent);
  EXPECT_FALSE(control);
}

TEST_F(ViewTest, LayoutDoesNotNestAndSeesARemovedChildAlive) {
  CView* list = AddView(page, Rect::FromSize(0, 100, 300, 0));
  list->SetAutoHeight(true);
  for (int row = 0; row < 50; ++row) AddView(list, Rect::FromSize(0, 0, 10, 20 + row));
  // The test keeps its own reference to read the layout's records later.
  const Ref<Column> column = MakeRef<Column>();
  list->SetLayout(column);
  list->RemoveChild(list->GetFirstChild());
  EXPECT_EQ(column->removed_height, 20);
  EXPECT_EQ(column->deepest, 1);
  // The 20 pixel row is gone, so the one of 21 moves up to the list's top at 100 and takes its
  // width of 300.
  EXPECT_EQ(list->GetFirstChild()->GetBounds(), Rect::FromSize(0, 100, 300, 21));
  EXPECT_EQ(list->GetBounds().bottom, list->GetLastChild()->GetBounds().bottom);
}

TEST_F(ViewTest, AlignmentAndClipFollowSizeChanges) {
  CView* box = AddView(page, Rect::FromSize(100, 100, 200, 100));
  box->SetClipChildren(true);
  CView* aligned = AddView(box, Rect::FromSize(0, 0, 50, 20));
  aligned->SetMarginY(5);
  aligned->SetHAlign(Alignment::Center);
  aligned->SetVAlign(Alignment::End);
  box->SetSize(41, 60);
  // Centred, x is (41 - 50) / 2, which is -4 with the fraction dropped, so 96. At the end, y is 60
  // - 20 - 5 = 35, so 135.
  EXPECT_EQ(aligned->GetBounds(), Rect::FromSize(96, 135, 50, 20));

  CView* kept = AddView(box, Rect::FromSize(30, 50, 5, 5));
  kept->SetKeepInClip(true);
  kept->SetSize(20, 20);
  // At (30, 50) the grown view would stick out of the 41 by 60 box, so it is pushed back to x = 41
  // - 20 = 21 and y = 60 - 20 = 40.
  EXPECT_EQ(kept->GetBounds(), Rect::FromSize(121, 140, 20, 20));
}

TEST_F(ViewTest, ParentFitsItsVisibleChildrenOnlyAlongTheAxesAskedFor) {
  CView* box = AddView(page, Rect::FromSize(0, 0, 10, 10));
  box->SetAutoWidth(true);
  box->SetExtraWidthA(3);
  box->SetExtraWidthB(4);
  CView* child = AddView(box, Rect::FromSize(5, 0, 20, 30));
  // The child ends at 5 + 20 = 25, and the extras of 3 and 4 make 32. The height stays 10 although
  // the child is 30 high, as only the width is automatic.
  EXPECT_EQ(box->GetBounds(), Rect::FromSize(0, 0, 32, 10));

  AddView(box, Rect::FromSize(0, 0, 100, 100))->SetVisible(false);
  // Makes the box fit itself again while the big child is hidden. If that one counted, the width
  // would be 107 and not 33.
  child->SetX(6);
  EXPECT_EQ(box->GetBounds(), Rect::FromSize(0, 0, 33, 10));

  box->SetAutoSize(true);
  child->SetHeight(40);
  EXPECT_EQ(box->GetBounds(), Rect::FromSize(0, 0, 33, 40));
}

TEST_F(ViewTest, HitTestFindsTheTopmostViewThatTakesInput) {
  CView* button = AddView(page, Rect::FromSize(0, 0, 100, 100));
  button->SetAcceptsInput(true);
  CView* overhang = AddView(button, Rect::FromSize(90, 0, 50, 50));
  overhang->SetAcceptsInput(true);
  CView* decoration = AddView(page, Rect::FromSize(0, 0, 50, 50));
  // The last argument limits the search to views that take input. The decoration was added last
  // and lies on top, but with `true` it is passed over.
  EXPECT_EQ(page->HitTest(10, 10, false), decoration);
  EXPECT_EQ(page->HitTest(10, 10, true), button);
  // The point is outside the button, yet its child reaches there and is found until the button
  // clips its children.
  EXPECT_EQ(page->HitTest(120, 10, true), overhang);
  button->SetClipChildren(true);
  EXPECT_EQ(page->HitTest(120, 10, true), page);
}

TEST_F(ViewTest, ListenersRunOncePerFlushWhileTheirOwnerLives) {
  CView* owner = AddView(page, {});
  CView* watched = AddView(page, {});
  std::string calls;
  watched->AddListener(owner, ViewChange::kWidth, [&] { calls += 'w'; });
  watched->AddListener(owner, ViewChange::kX, [&] {
    calls += 'x';
    // Changes the width while listeners are running. The other listener still gets its turn in the
    // same flush, which gives "xw".
    watched->SetWidth(5);
  });
  watched->SetX(1);
  watched->BringToFront();
  EXPECT_EQ(calls, "");
  runtime->listeners.Flush();
  EXPECT_EQ(calls, "xw");

  watched->SetX(2);
  // The owner goes while its listener is due, so the next flush must skip it.
  page->RemoveChild(owner);
  runtime->listeners.Flush();
  EXPECT_EQ(calls, "xw");

  // One that marks itself again runs a few rounds in each flush, and the loop goes on.
  int moves = 0;
  watched->AddListener(page, ViewChange::kX, [&] {
    // Marks itself again on each call, up to a thousand times. The limit ends the chain even if a
    // flush did not.
    if (++moves < 1000) watched->SetX(watched->GetX() + 1);
  });
  watched->SetX(0);
  runtime->listeners.Flush();
  const int first_flush = moves;
  EXPECT_LT(first_flush, 100);
  runtime->listeners.Flush();
  // The mark left over at the end of one flush starts the next, which runs the same number of
  // rounds.
  EXPECT_EQ(moves, 2 * first_flush);
}

TEST_F(ViewTest, SelectionAndFocusSearchFollowTheCurrentChildren) {
  CView* group = AddView(page, {});
  std::vector<CControl*> controls;
  for (ControlState state : {ControlState::Disabled, ControlState::Normal, ControlState::Normal}) {
    controls.push_back(Create<CControl>(group));
    controls.back()->SetFocusable(true);
    controls.back()->SetState(state);
  }
  // The disabled first control is skipped, so the search forward finds the second and the search
  // backward the third.
  EXPECT_EQ(page->FindNextFocusable(page), controls[1]->GetView());
  EXPECT_EQ(page->FindPrevFocusable(page), controls[2]->GetView());

  page->SetSelectionHost(true);
  page->SetCurrentChild(group);
  for (CControl* control : {controls[1], controls[2]}) {
    // The selection follows the chain of current children from the page through the group, and
    // moving on to the next control takes it from the one before.
    group->SetCurrentChild(control->GetView());
    page->UpdateSelection();
  }
  EXPECT_FALSE(controls[1]->IsSelected());
  EXPECT_TRUE(controls[2]->IsSelected());
  // With a selection in place the same search that gave the second control now gives the selected
  // one.
  EXPECT_EQ(page->FindNextFocusable(page), controls[2]->GetView());
}

TEST_F(ViewTest, PropertiesAreWidenedAndAFaceShowsOnceComplete) {
  auto* control = Create<CControl>(page);
  // The values come as int, uint8_t and uint16_t and have to reach the properties as the same
  // numbers, with -10 keeping its sign.
  control->ApplyProperties({{PropertyId::X, -10},
                            {PropertyId::Width, uint8_t{200}},
                            {PropertyId::FaceSet, kSetupImageSet},
                            {PropertyId::DisabledFaceImage, uint16_t{2560}},
                            {PropertyId::Font, kSymbolFontFile}});
  EXPECT_EQ(control->GetView()->GetBounds(), Rect::FromSize(-10, 0, 200, 0));
  // An image set and a disabled face are not enough to show a picture. The normal face arrives in
  // the second call, which adds to what the first one set.
  EXPECT_EQ(control->GetView()->GetImage(), nullptr);
  control->ApplyProperties({{PropertyId::FaceImage, uint16_t{2560}}});
  EXPECT_EQ(control->GetView()->GetImageWidth(), 32);
  EXPECT_FALSE(control->style.font_guid);
}

TEST_F(ViewTest, ScaleFollowsTheModeOfEachRun) {
  firmware.display.OfferModes({{1280, 1024}});
  // The offered mode takes effect with a new run, as the scale is worked out for each.
  Restart();
  // Fractions are dropped towards zero: -10 * 1.25 = -12.5 gives -12, and 25 * 4 / 3 = 33.3 gives
  // 33.
  EXPECT_EQ(ScaleX(-10), -12);
  EXPECT_EQ(ScaleY(25), 33);
  // The cursor starts in the middle of the 1280 pixels.
  EXPECT_EQ(runtime->screen.cursor->GetAbsX(), 640);
}

}  // namespace
