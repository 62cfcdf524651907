/*
 * Exercises list boxes, single list items and combo boxes through keys, clicks and refills. The
 * list box tests cover moving, choosing and dismissing on their own; the combo box tests then go
 * through the same kind of list, opened from a box inside a scrolling form. Highlighting is judged
 * by the pixels on the screen, after running animations have ended. An option's text may begin
 * with markup that sets its colours and length, and both widgets must drop those effects when
 * other options arrive.
 */
#include "platform/base/format.h"
#include "tests/widgets/controls/control_test.h"
#include "widgets/containers/tile_container.h"
#include "widgets/containers/transition.h"
#include "widgets/containers/vertical_list.h"
#include "widgets/controls/button.h"
#include "widgets/controls/combo_box.h"
#include "widgets/controls/list_box.h"
#include "widgets/controls/list_item.h"

namespace {

using Texts = std::vector<std::u16string>;

constexpr Color kHighlight = 0xFF0E7F8F;
constexpr uint16_t kArrowImage = 7;

const PropertyList kListLook{{PropertyId::RowFocusedBackground, kHighlight},
                             {PropertyId::RowFocusedTextColor, kWhite},
                             {PropertyId::RowHoveredTextColor, kAccent},
                             {PropertyId::ButtonWidth, 16},
                             {PropertyId::ButtonHeight, 10},
                             {PropertyId::FaceImage, kArrowImage}};

Texts Numbered(int count) {
  Texts texts;
  for (int i = 0; i < count; ++i) texts.push_back(Format(u"Option %d", i));
  return texts;
}

class ListsTest : public ControlTest {
 protected:
  // The selected value is the index of an option, and leaving it out selects the first.
  static void Fill(CControl& control, Texts texts, uint64_t selected = 0) {
    Refresh(control, ValueType::OneOf, NumberValue(selected),
            std::make_unique<OptionList>(std::move(texts)));
  }

  // Whether the row, and no other, shows the highlight, all of it inside the list.
  testing::AssertionResult Highlights(const CListBox& list, size_t row) {
    // Scrolling is animated, so the rows are not in their final places before this. The lit area
    // equals the row's bounds only if the row is wholly in view and no other row is lit.
    FinishAnimations();
    const Rect lit = BoundsOfColor(list.GetView()->GetBounds(), kHighlight);
    if (lit == list.Row(row).GetView()->GetBounds()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "row " << list.HighlightedRow() << " is highlighted, and "
                                       << testing::PrintToString(lit) << " is lit";
  }
};

class ListBoxTest : public ListsTest {
 protected:
  ListBoxTest() {
    Fill(*list, Numbered(25), 2);
    Focus(*list);
  }

  // Built before the constructor body runs, which fills it. The height of 100 given here does not
  // last, as the list sizes itself to its rows.
  CListBox* list = Add<CListBox>(Frame(20, 20, 300, 100), kListLook);
};

TEST_F(ListBoxTest, KeysMoveTheHighlightAndKeepItInSight) {
  // At most ten of the 25 rows show at a time, with 8 pixels around them.
  EXPECT_EQ(list->GetView()->GetHeight(), 10 * list->Row(0).GetView()->GetHeight() + 8);
  // A page key goes to the far end of the next page. With rows 0 to 9 in view, Page Down goes from
  // 3 to 19; with 15 to 24 in view, Page Up goes from 24 to 5. The arrow keys stop at both ends.
  const struct {
    uint16_t key;
    size_t row;
  } moves[] = {{efi::kScanDown, 3},  {efi::kScanPageDown, 19}, {efi::kScanPageDown, 24},
               {efi::kScanDown, 24}, {efi::kScanPageUp, 5},    {efi::kScanHome, 0},
               {efi::kScanUp, 0},    {efi::kScanEnd, 24}};
  for (const auto& move : moves) {
    Key(move.key);
    EXPECT_TRUE(Highlights(*list, move.row)) << &move - moves;
  }
  SavePng("list_box");
  // Escape also puts the highlight back on the row of the current value, 2.
  Key(efi::kScanEsc);
  EXPECT_EQ(TakeEvents(), Events{{WidgetEvent::Dismiss}});
  EXPECT_TRUE(Highlights(*list, 2));
}

TEST_F(ListBoxTest, RowsFollowTheWidthOfTheList) {
  // What the list keeps for itself beside the rows must stay the same at every width, and the
  // label must fill its row from its own left edge.
  const int around_rows = list->GetView()->GetWidth() - list->Row(0).GetView()->GetWidth();
  const int text_x = list->Row(0).TextLabel().GetView()->GetX();
  for (const int width : {200, 400}) {
    list->GetView()->SetWidth(width);
    for (const size_t row : {size_t{0}, list->RowCount() - 1}) {
      EXPECT_EQ(list->Row(row).GetView()->GetWidth(), width - around_rows) << width;
      EXPECT_EQ(list->Row(row).TextLabel().GetView()->GetWidth(), width - around_rows - text_x)
          << width;
    }
    EXPECT_TRUE(Highlights(*list, 2)) << width;
  }
}

TEST_F(ListBoxTest, ChoosesByKeyAndClickOrEndsADialog) {
  // Unlike the arrow keys, minus and plus commit at once and wrap around: from 2 to 1, to 0, to 24
  // and back to 0. Enter commits the highlighted row.
  Type(u"\r---+\r");
  Click(list->Row(4).GetView());
  EXPECT_EQ(TakeCommits(), (Numbers{2, 1, 0, 24, 0, 0, 4}));

  // While a dialog is open, the choice goes to the front end and no event is sent.
  FrontEnd().dialog_open = true;
  Key(efi::kScanDown);
  Type(u"\r");
  EXPECT_EQ(FrontEnd().chosen_row, 1u);
  EXPECT_EQ(TakeEvents(), Events{});
}

TEST_F(ListBoxTest, OnlyAReleaseOutsideDismisses) {
  list->ApplyProperties({{PropertyId::DismissOnOutsideRelease, true}});
  // The property is on, but a release on a row still only commits that row.
  Click(list->Row(1).GetView());
  Click({600, 600});
  EXPECT_EQ(TakeEvents(), (Events{{WidgetEvent::Commit, {1, 0, 0, 0}}, {WidgetEvent::Dismiss}}));
}

TEST_F(ListBoxTest, ARefillFromTheCallbackDropsRowsAndColours) {
  constexpr Color kOwnBackground = 0xFF804020;
  // Row 20 must be scrolled into view before it can be clicked.
  Key(efi::kScanEnd);
  FinishAnimations();
  // The list is refilled while it is still handling the click on row 20, a row that no longer
  // exists afterwards. The selected value 99 is beyond the three new rows, so the last one is
  // highlighted.
  answer = [&](const Event&) {
    Fill(*list, {u"[:C,03,FFFFFF00,FF804020]Yes and more", u"", u"No"}, 99);
    return Status::Success;
  };
  Click(list->Row(20).GetView());
  ASSERT_EQ(list->RowCount(), 3u);
  // The 03 in the markup keeps three characters of "Yes and more", and the second colour is the
  // row's background. The empty option still counts as a row.
  EXPECT_EQ(list->Row(0).TextLabel().GetText(), u"Yes");
  EXPECT_TRUE(Shows(*list, kOwnBackground));
  EXPECT_TRUE(Highlights(*list, 2));
  EXPECT_TRUE(MatchesFullRepaint());

  answer = nullptr;
  // The option that starts with [:N gets no row, so three options make two rows. Row 0 must lose
  // the background it had before.
  Fill(*list, {u"Plain", u"Other", u"[:N,00,B,xxx]"}, 1);
  EXPECT_EQ(list->RowCount(), 2u);
  EXPECT_FALSE(Shows(*list, kOwnBackground));

  Fill(*list, {});
  // Throws away the commit of the click, so that only events from the empty list would be seen
  // below.
  TakeEvents();
  Type(u"\r+-");
  Key(efi::kScanEnd);
  EXPECT_EQ(TakeEvents(), Events{});
}

TEST_F(ListsTest, AListItemActivatesItself) {
  auto* item = Add<CListItem>(Frame(20, 20, 200, 24));
  Refresh(*item, ValueType::String, TextValue(u"Item"));
  Focus(*item);
  Type(u"\r");
  Click(item->GetView());
  EXPECT_EQ(TakeEvents(), (Events{{WidgetEvent::Commit}, {WidgetEvent::Commit}}));
}

// A form of twelve rows, each with a combo box.
class ComboBoxTest : public ListsTest {
 protected:
  ComboBoxTest() {
    // With no callback the form and its rows report nothing, so the recorded events come from the
    // boxes.
    form->SetCallback(nullptr);
    form->SetState(ControlState::Normal);
    PropertyList look = kListLook;
    look.insert(look.end(),
                {{PropertyId::MarginX, 4}, {PropertyId::MarginY, 3}, {PropertyId::TextX, 6}});
    for (size_t i = 0; i < std::size(boxes); ++i) {
      CComboBox*& box = boxes[i];
      CTileContainer*& row = rows[i];
      row = Add<CTileContainer>(Frame(0, 0, 400, 36), {}, form->GetContent());
      row->SetCallback(nullptr);
      row->SetState(ControlState::Normal);
      box = Add<CComboBox>(Frame(0, 0, 240, 30), look, row->GetContent());
      Fill(*box, Numbered(4));
    }
    Focus(*first);
  }

  CVerticalListContainer* form = Add<CVerticalListContainer>(Frame(20, 20, 420, 440));
  CComboBox* boxes[12] = {};
  CTileContainer* rows[12] = {};
  // References, because the pointers are still null here and are set in the constructor body.
  CComboBox*& first = boxes[0];
  CComboBox*& last = boxes[11];
};

TEST_F(ComboBoxTest, ChoosesFromHundredsOfOptions) {
  Fill(*first, Numbered(300));
  Type(u"\r");
  const CListBox& list = first->List();
  // An open list keeps the transition busy until it closes, by a choice or by Escape.
  EXPECT_FALSE(TransitionIdle());
  EXPECT_EQ(list.GetView()->GetAbsY(), first->GetView()->GetBounds().bottom + 2);
  EXPECT_EQ(list.GetView()->GetHeight(), 10 * list.Row(0).GetView()->GetHeight() + 8);
  Key(efi::kScanEnd);
  EXPECT_TRUE(Highlights(list, 299));
  SavePng("combo_box_open");
  Type(u"\r");
  EXPECT_EQ(TakeCommits(), Numbers{299});
  EXPECT_TRUE(TransitionIdle());
  EXPECT_TRUE(MatchesFullRepaint());

  // The test sets the committed value itself. Plus then wraps from 299 to 0 without opening the
  // list.
  first->SetValue(NumberValue(299));
  EXPECT_EQ(first->TextLabel().GetText(), u"Option 299");
  Type(u"+");
  EXPECT_EQ(TakeCommits(), Numbers{0});
  EXPECT_FALSE(first->IsOpen());

  first->SetValue(NumberValue(150));
  Type(u"\r");
  EXPECT_TRUE(Highlights(list, 150));
  Key(efi::kScanDown);
  Key(efi::kScanEsc);
  EXPECT_FALSE(first->IsOpen());
  // Escape after moving the highlight leaves no trace: neither a commit nor the list's own
  // dismissal is reported.
  EXPECT_EQ(TakeEvents(), Events{});

  // This list has been filled before, so new options reach it at once instead of at the next
  // opening.
  Fill(*first, Numbered(2));
  EXPECT_EQ(list.RowCount(), 2u);
}

// A box that is never opened measures none of its options; one that is gets what it would have had.
TEST_F(ComboBoxTest, TheListIsFilledWhenItIsFirstNeeded) {
  for (CComboBox* box : boxes) EXPECT_EQ(box->List().RowCount(), 0u);
  first->SetValue(NumberValue(2));
  // Stepping needs the rows too, so it fills the list without opening it. The value 2 set before
  // that must count, giving 3 and not 1.
  Type(u"+");
  EXPECT_EQ(TakeCommits(), Numbers{3}) << "the neighbour of the value, not of the first row";
  EXPECT_EQ(first->List().RowCount(), 4u);

  // The options change before the first opening, so the list must be filled from the new ones and
  // the new value.
  Fill(*last, Numbered(6), 4);
  Focus(*last);
  Type(u"\r");
  EXPECT_EQ(last->List().RowCount(), 6u);
  EXPECT_TRUE(Highlights(last->List(), 4));
  EXPECT_EQ(last->List().Row(5).TextLabel().GetText(), u"Option 5");
}

TEST_F(ComboBoxTest, OpensUpwardsNearTheBottomAndLeavesTheRowsInOrder) {
  Focus(*last);
  // Wherever the box sits in its row, the list keeps the same gap above it.
  for (const int padding : {0, 3, 6}) {
    rows[11]->ApplyProperties({{PropertyId::PaddingTop, padding}});
    // Makes sure that the padding has really moved the box, or the three rounds would test the
    // same place.
    ASSERT_EQ(last->GetView()->GetY(), padding);
    Type(u"\r");
    EXPECT_EQ(last->List().GetView()->GetBounds().bottom + 6, last->GetView()->GetAbsY())
        << padding;
    EXPECT_TRUE(Highlights(last->List(), 0));
    Key(efi::kScanLeft);
  }

  // Here ten rows fit neither below nor above.
  Fill(*boxes[5], Numbered(10));
  const Rect place = boxes[5]->GetView()->GetBounds();
  Click(boxes[5]->GetView());
  // The list has to stay inside the form although it fits on neither side of the box. Closing it
  // must put the box back, and Down must still lead to the next row.
  EXPECT_TRUE(form->GetView()->GetBounds().Contains(boxes[5]->List().GetView()->GetBounds()));
  Key(efi::kScanEsc);
  EXPECT_EQ(boxes[5]->GetView()->GetBounds(), place);
  Key(efi::kScanDown);
  EXPECT_EQ(Focused(), boxes[6]->GetView());
}

TEST_F(ComboBoxTest, WorksWithThePointer) {
  const Rect place = boxes[2]->GetView()->GetBounds();
  // The arrow is a button of its own, but the focus must go to the box around it.
  Click(boxes[2]->Button().GetView());
  EXPECT_EQ(Focused(), boxes[2]->GetView());
  EXPECT_EQ(boxes[2]->GetView()->GetBounds(), place) << "opening must not move the row";
  Click(boxes[2]->List().Row(3).GetView());
  EXPECT_EQ(TakeCommits(), Numbers{3});

  Click(boxes[2]->GetView());
  EXPECT_TRUE(boxes[2]->IsOpen());
  Click({700, 600});
  EXPECT_FALSE(boxes[2]->IsOpen());
  EXPECT_EQ(TakeCommits(), Numbers{});

  Click(boxes[2]->GetView());
  // The form goes away while a list is open, and the transition must not wait for that list any
  // longer.
  page->RemoveChild(form->GetView());
  EXPECT_TRUE(TransitionIdle());
}

TEST_F(ComboBoxTest, MarkupLastsOnlyWhileItsOptionShows) {
  constexpr Color kMarkerRed = 0xFFFF0037;
  const auto color = [&] { return last->TextLabel().GetView()->GetTextColor(); };
  // This kind of marker colours the text red and takes away the arrow and the border.
  Fill(*last, {u"A", u"B", u"[:Y,03,R,xxx]Off"});
  EXPECT_EQ(last->TextLabel().GetText(), u"Off");
  EXPECT_EQ(color(), kMarkerRed);
  EXPECT_FALSE(Shows(*last, ColorOfImage(kArrowImage)));
  EXPECT_FALSE(last->GetView()->GetBorder());

  // Here the first colour is for the text and the second for the background. The next two options
  // break off inside their markup, so they are shown as they stand in the normal colours.
  Fill(*last, {u"[:C,03,FF00FF00,FF004000]Yes", u"[:", u"[:C", u"D"});
  EXPECT_EQ(last->TextLabel().GetText(), u"Yes");
  EXPECT_EQ(color(), 0xFF00FF00);
  EXPECT_TRUE(Shows(*last, 0xFF004000));
  EXPECT_TRUE(Shows(*last, ColorOfImage(kArrowImage)));
  EXPECT_TRUE(last->GetView()->GetBorder());

  for (const auto& [index, text] : {std::pair{1, u"[:"}, {2, u"[:C"}}) {
    last->SetValue(NumberValue(index));
    EXPECT_EQ(last->TextLabel().GetText(), text);
    EXPECT_EQ(color(), kWhite);
    EXPECT_FALSE(Shows(*last, 0xFF004000));
  }
}

}  // namespace
