#include <algorithm>

#include "tests/widgets/containers/container_test.h"
#include "widgets/containers/flow_container.h"
#include "widgets/containers/ordered_list.h"
#include "widgets/containers/page_container.h"

namespace {

using Ids = std::vector<uint16_t>;

class OrderedListTest : public ContainerTest {
 protected:
  void BuildList(CView* parent, const Ids& ids) {
    list = Add<COrderedListContainer>(
        parent, Rect::FromSize(100, 0, 200, 760),
        {{PropertyId::Orientation, kColumnOrientation}, {PropertyId::ListGap, 2}});
    items = AddButtons(list, static_cast<int>(ids.size()), 200, 28);
    list->SetValue(ToVector(ElementBytes(ids)));
    Paint();
  }

  Ids Reported() {
    const std::vector<Bytes> values = Take(list, WidgetEvent::Commit);
    return values.size() == 1 ? ToElements<uint16_t>(values[0]) : Ids{};
  }

  COrderedListContainer* list = nullptr;
  std::vector<CView*> items;
};

TEST_F(OrderedListTest, ItemsKeepTheirIdsThroughDragsAndRefreshes) {
  BuildList(page, {3, 1, 2});
  Drag({150, 10}, {190, 20});
  EXPECT_EQ(Reported(), (Ids{3, 1, 2}));
  Drag({150, 10}, {190, 42});
  EXPECT_EQ(Reported(), (Ids{1, 3, 2}));
  EXPECT_EQ(items[0]->GetBounds(), Rect::FromSize(100, 30, 200, 28));

  list->SetValue(ToVector(ElementBytes(Ids{3, 1, 2})));
  Click(items[2]);
  EXPECT_EQ(Reported(), (Ids{1, 3, 2}));
  Drag(CenterOf(items[1]), {150, 700});
  EXPECT_EQ(Reported(), (Ids{3, 2, 1}));
}

TEST_F(OrderedListTest, ALongDragAmongEqualIdsLosesNoItem) {
  Ids ids;
  for (uint16_t i = 0; i < 25; ++i) ids.push_back(i == 20 ? 4 : i);
  BuildList(page, ids);
  Drag(CenterOf(items[22]), CenterOf(items[2]));
  std::rotate(ids.begin() + 2, ids.begin() + 22, ids.begin() + 23);
  std::rotate(items.begin() + 2, items.begin() + 22, items.begin() + 23);
  EXPECT_EQ(Reported(), ids);

  Focus(items[0]);
  for (size_t i = 1; i < items.size(); ++i) {
    EXPECT_EQ(CControl::NavigateFocus(FocusRequest::Next), items[i]);
    Key(efi::kScanDown);
    ASSERT_EQ(Focused(), items[i]) << i;
  }
}

TEST_F(OrderedListTest, TheDraggedItemMayBeRemovedAndTheLastOneLeadsToThePage) {
  auto* container = Add<CPageContainer>(page, {0, 0, 1024, 768});
  BuildList(container->GetContent(), {7, 8, 9});
  CView* below = AddButtons(container, 1)[0];
  PressAt(CenterOf(items[0]));
  MoveTo({150, 44});
  list->GetContent()->RemoveChild(items[0]);
  Release();
  Focus(items[1]);
  reports.clear();
  Click(items[2]);
  EXPECT_EQ(Reported(), (Ids{8, 9}));
  Key(efi::kScanDown);
  EXPECT_EQ(Focused(), below);
}

TEST_F(OrderedListTest, HomeAndEndReachTheEndsOfARowThatFillsItsPage) {
  auto* container = Add<CPageContainer>(page, {0, 0, 1024, 768});
  list = Add<COrderedListContainer>(container->GetContent(), {0, 0, 400, 40},
                                    {{PropertyId::Orientation, kRowOrientation}});
  items = AddButtons(list, 6, 100, 30);
  list->SetValue(ToVector(ElementBytes(Ids{1, 2, 3, 4, 5, 6})));
  Paint();
  Focus(items[1]);
  Key(efi::kScanEnd);
  FinishAnimations();
  EXPECT_EQ(Focused(), items[5]);
  EXPECT_LE(items[5]->GetBounds().right, list->GetView()->GetBounds().right);
  Key(efi::kScanHome);
  FinishAnimations();
  EXPECT_EQ(Focused(), items[0]);
  EXPECT_EQ(items[0]->GetBounds().left, list->GetView()->GetBounds().left);
}

TEST_F(ContainerTest, FlowItemsWrapAndTradePlacesWithinTheirRow) {
  auto* flow = Add<CFlowContainer>(page, {0, 0, 330, 100},
                                   {{PropertyId::HorizontalGap, 10}, {PropertyId::VerticalGap, 5}});
  const std::vector<CView*> items = AddButtons(flow, 4);
  const auto place = [&](int i) { return Point{items[i]->GetX(), items[i]->GetY()}; };
  EXPECT_EQ(place(2), (Point{220, 0}));
  EXPECT_EQ(place(3), (Point{0, 35}));

  Drag({160, 10}, {200, 10});
  EXPECT_EQ(place(1), (Point{110, 0}));
  PressAt({160, 10});
  MoveTo({900, 10});
  MoveTo({901, 10});
  EXPECT_EQ(items[1]->GetBounds().right, 330);
  Release();
  EXPECT_EQ(place(1), (Point{220, 0}));
  EXPECT_EQ(place(2), (Point{110, 0}));
  EXPECT_EQ(place(3), (Point{0, 35}));

  Focus(items[0]);
  for (const int next : {3, 2, 1}) {
    EXPECT_TRUE(flow->OnKey(ControlAction::Right));
    EXPECT_EQ(Focused(), items[next]);
  }
  EXPECT_FALSE(flow->OnKey(ControlAction::Right));
}

}  // namespace
