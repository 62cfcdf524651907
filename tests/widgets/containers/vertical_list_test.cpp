#include "widgets/containers/vertical_list.h"

#include "tests/widgets/containers/container_test.h"
#include "widgets/containers/tile_container.h"
#include "widgets/controls/toggle_switch.h"
#include "widgets/values/setup_value.h"

namespace {

constexpr Rect kListFrame = Rect::FromSize(100, 100, 600, 400);
constexpr Color kFocusColor = 0xFF004080;
constexpr Color kHoverColor = 0xFF202020;

// Rows of 40 pixels, each a tile around a switch.
class FormTest : public ContainerTest {
 protected:
  void BuildForm(int count) {
    list = Add<CVerticalListContainer>(page, kListFrame);
    for (int i = 0; i < count; ++i) {
      auto* row = Add<CTileContainer>(list->GetContent(), {0, 0, 580, 40},
                                      {{PropertyId::AutoHeight, true},
                                       {PropertyId::PaddingLeft, 50},
                                       {PropertyId::PaddingTop, 5},
                                       {PropertyId::FocusedBackground, kFocusColor},
                                       {PropertyId::HoveredBackground, kHoverColor}});
      auto* toggle =
          Add<CToggleSwitch>(row->GetContent(), {0, 0, 120, 30}, {{PropertyId::Focusable, true}});
      toggle->SetValueType(ValueType::Boolean);
      toggle->SetValue({0});
      rows.push_back(row);
      switches.push_back(toggle->GetView());
      CViewListenerList::GetInstance().Flush();
    }
    Focus(switches[0]);
    Paint();
  }

  void Move(uint16_t scan_code) {
    Key(scan_code);
    FinishAnimations();
  }
  int Scrolled() const { return -list->GetContent()->GetY(); }
  Color RowColor(int row) const { return PixelAt(110, rows[row]->GetView()->GetAbsY() + 20); }

  CVerticalListContainer* list = nullptr;
  std::vector<CTileContainer*> rows;
  std::vector<CView*> switches;
};

TEST_F(FormTest, FiveHundredRowsScrollFromEndToEndAndRestack) {
  BuildForm(500);
  EXPECT_EQ(BoundsOfColor({680, 100, 700, 500}, kWhite), Rect::FromSize(690, 100, 3, 8));

  Move(efi::kScanEnd);
  EXPECT_EQ(Focused(), switches.back());
  EXPECT_EQ(rows.back()->GetView()->GetBounds().bottom, kListFrame.bottom);
  Move(efi::kScanDown);
  EXPECT_EQ(Focused(), switches.back());
  Move(efi::kScanHome);
  EXPECT_EQ(Focused(), switches.front());
  EXPECT_EQ(Scrolled(), 0);

  Type(u"\r");
  const std::vector<Bytes> commits = Take(switches[0]->GetControl(), WidgetEvent::Commit);
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_EQ(LoadUnsigned(commits[0]), 1u);

  rows[0]->SetState(ControlState::Hidden);
  EXPECT_EQ(rows[1]->GetView()->GetY(), 0);
  EXPECT_EQ(rows[499]->GetView()->GetY(), 498 * 40);
  rows[499]->SetState(ControlState::Hidden);
  EXPECT_EQ(list->GetContent()->GetHeight(), 498 * 40);
  EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(FormTest, TheThumbScrollsAgainstThePointerAndTheRowsWithIt) {
  BuildForm(20);
  Drag({692, 150}, {692, 207});
  EXPECT_EQ(Scrolled(), 57 * 800 / 456);
  EXPECT_EQ(list->ScrollView().ThumbRect(), Rect::FromSize(590, 50, 3, 200));

  Drag({694, 200}, {694, 230});
  EXPECT_EQ(Scrolled(), 70);
  Drag({400, 150}, {400, 450});
  EXPECT_EQ(Scrolled(), 0);
  EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(FormTest, AListThatFitsHasNoScrollBarAndStaysPut) {
  BuildForm(10);
  EXPECT_TRUE(list->ScrollView().ThumbRect().IsEmpty());
  Drag({400, 400}, {400, 200});
  Move(efi::kScanPageDown);
  EXPECT_EQ(Scrolled(), 0);
  EXPECT_EQ(Focused(), switches[0]);
}

TEST_F(FormTest, PagesBeginWithTheRowThatTheEdgeCut) {
  BuildForm(25);
  list->GetContent()->SetY(-10);
  Move(efi::kScanPageDown);
  EXPECT_EQ(Scrolled(), 400);
  EXPECT_EQ(Focused(), switches[10]);
  Move(efi::kScanPageDown);
  EXPECT_EQ(Scrolled(), 600);

  list->GetContent()->SetY(-570);
  Move(efi::kScanPageUp);
  EXPECT_EQ(rows[14]->GetView()->GetBounds().bottom, kListFrame.bottom);
  Move(efi::kScanPageUp);
  EXPECT_EQ(Scrolled(), 0);
  EXPECT_EQ(Focused(), switches[0]);
}

TEST_F(FormTest, ArrowsSkipUnusableRowsAndScrollOnlyWhenTheyMust) {
  BuildForm(13);
  switches[1]->GetControl()->SetState(ControlState::Disabled);
  rows[2]->SetState(ControlState::Hidden);
  Move(efi::kScanDown);
  EXPECT_EQ(Focused(), switches[3]);
  EXPECT_EQ(Scrolled(), 0);

  Focus(switches[10]);
  Move(efi::kScanDown);
  EXPECT_EQ(switches[11]->GetBounds().bottom, kListFrame.bottom);
  const int scrolled = Scrolled();
  Move(efi::kScanUp);
  EXPECT_EQ(Scrolled(), scrolled);

  list->OnKey(ControlAction::ScrollToLastRow);
  FinishAnimations();
  EXPECT_EQ(Scrolled(), 80);
  EXPECT_EQ(Focused(), switches[10]);
}

TEST_F(FormTest, ARowReportsTheFocusAndPrefersItToTheHover) {
  BuildForm(3);
  EXPECT_EQ(Take(rows[0], WidgetEvent::TileFocus), std::vector<Bytes>{{}});
  MoveTo(CenterOf(switches[1]));
  EXPECT_EQ(RowColor(0), kFocusColor);
  EXPECT_EQ(RowColor(1), kHoverColor);

  Move(efi::kScanDown);
  EXPECT_EQ(Take(rows[0], WidgetEvent::TileFocus), (std::vector<Bytes>{{3, 0, 0, 0}}));
  MoveTo({10, 10});
  EXPECT_EQ(RowColor(0), kPageColor);
  EXPECT_EQ(RowColor(1), kFocusColor);
}

TEST_F(FormTest, ARaisedRowGoesBackToItsPlaceAndARemovedOneIsForgotten) {
  BuildForm(3);
  list->GetContent()->RemoveChild(rows[2]->GetView());
  rows[0]->GetView()->BringToFront();
  switches[0]->PostMessageToAncestors(ViewMessage::DropDownClosing);
  EXPECT_EQ(list->GetContent()->GetFirstChild(), rows[0]->GetView());
  EXPECT_EQ(list->GetContent()->GetLastChild(), rows[1]->GetView());
  EXPECT_EQ(rows[1]->GetView()->GetY(), 40);
}

}  // namespace
