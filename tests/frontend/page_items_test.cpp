// Page tables, and the lifetimes of items and their widgets.
#include "frontend/dialogs/message_box.h"
#include "frontend/items/date_fields.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/page_template.h"
#include "gfx/runtime/graphics_runtime.h"
#include "tests/fixtures/frontend/setup_fixture.h"

namespace {

// Missing is named as a parent but has no row of its own, so Orphan has nothing to hang on and
// must be left out of the tree.
enum class Part { Root = 1, Panel, Title, Close, Orphan, Missing };

// Kept outside the test because the button's handler is a plain function in a constant table and
// cannot capture the page.
Ref<PageItem> test_page;

// The record is written after its page was destroyed, so it has to stay alive until the handler
// returns, even though its widget is gone.
void DestroyOwnPage(ItemRecord& button) {
  DestroyItemTree(test_page);
  button.value = 1;
  ReturnToCurrentPage();
}

// Title stands before its parent Panel, so a tree built correctly cannot depend on parents coming
// first.
constexpr PageItemTemplate kItems[] = {
    Item(WidgetType::Popup, Part::Root).As(ItemType::DialogRoot),
    Item(WidgetType::Label, Part::Title).In(Part::Panel).Text(StringId::Warning),
    Item(WidgetType::Page, Part::Panel).In(Part::Root),
    Item(WidgetType::Button, Part::Close).In(Part::Root).Text(StringId::Ok).Calls(DestroyOwnPage),
    Item(WidgetType::Label, Part::Orphan).In(Part::Missing),
};

// Both parts share this style. Title sets its own Width after it, and the later entry wins: 200
// and not 100 is scaled.
constexpr LayoutProperty kTextStyle[] = {Extent(100, 25), TextColor(kWhite)};
constexpr LayoutGroup kLayout[] = {
    {Part::Root, {FullScreen()}},
    {Part::Title,
     {Style(kTextStyle), X(-10), Width(200), {PropertyId::TitleY, 30}, FacePicture(7)}},
    {Part::Close, {Style(kTextStyle), Position(400, 400)}},
};

using PageItemsTest = SetupTest;

TEST_F(PageItemsTest, TablesGiveTheTreeAndItsScaledProperties) {
  firmware.display.OfferModes({{1280, 1024}});
  StartSetup();
  const Ref<PageItem> page = BuildItemTree(kItems, kLayout);
  EXPECT_FALSE(FindItemByCode(*page, Part::Orphan));
  EXPECT_FALSE(FindItemById(*page, Part::Root));
  const PageItem& title = *FindItemById(*page, Part::Title);
  EXPECT_EQ(title.parent->code, Part::Panel);
  // On 1280x1024 the factors are 1.25 across and 4/3 down: -10 becomes -12, 200 becomes 250, 25
  // becomes 33 and 30 becomes 40. The picture number 7 is no length and stays as it is.
  for (const auto& [id, value] : {std::pair{PropertyId::X, -12},
                                  {PropertyId::Width, 250},
                                  {PropertyId::Height, 33},
                                  {PropertyId::TitleY, 40},
                                  {PropertyId::FaceImage, 7}}) {
    EXPECT_EQ(FindProperty(title.properties, id)->AsInt(), value);
  }
  // The smaller factor, 1.25, for both sides, and the box centred in its taller place.
  constexpr LayoutProperty kRound[] = {ProportionalBounds(100, 300, 48, 48)};
  // The place is 48 * 4/3 = 64 high and the box 48 * 1.25 = 60, so half of the 4 left over is
  // added to the top: 300 * 4/3 + 2 = 402.
  const PropertyList round = BuildItemProperties(kRound);
  for (const auto& [id, value] : {std::pair{PropertyId::X, 125},
                                  {PropertyId::Y, 402},
                                  {PropertyId::Width, 60},
                                  {PropertyId::Height, 60}}) {
    EXPECT_EQ(FindProperty(round, id)->AsInt(), value);
  }

  // Without Panel its child Title has no parent any more and falls away like Orphan, so Close is
  // the only child left.
  const Ref<PageItem> reduced =
      BuildItemTree(RemoveTemplateEntries(kItems, {Part::Panel}), kLayout);
  EXPECT_EQ(reduced->children.size(), 1u);
  EXPECT_FALSE(FindItemByCode(*reduced, Part::Title));
}

TEST_F(PageItemsTest, HandlerMayDestroyItsOwnPageWhichLeavesNoViewBehind) {
  StartSetup();
  // The last view before the page is shown. It must be last again after each round, or the page
  // has left something behind.
  const CView* front = CRootWindow::GetInstance().PageHost()->GetLastChild();
  for (const bool by_key : {true, false}) {
    test_page = BuildItemTree(kItems, kLayout);
    ShowPage(test_page);
    // A weak pointer does not keep the view alive, so it turns empty exactly when the view is
    // destroyed.
    const Weak<CView> view = test_page->view;
    Settle();
    by_key ? Enter() : Click(u"Ok");
    EXPECT_FALSE(view);
    EXPECT_EQ(CRootWindow::GetInstance().PageHost()->GetLastChild(), front);
  }
}

TEST_F(PageItemsTest, AnswerToAnInnerBoxIsNotTheOuterOnes) {
  StartSetup();
  std::optional<MessageBoxAnswer> outer;
  std::optional<MessageBoxAnswer> inner;
  Post([&] { outer = RunMessageBox(u"Outer", u"", MessageBoxType::YesNo); });
  Post([&] { inner = RunMessageBox(u"Inner", u""); });
  EXPECT_NEAR(Locate(u"Ok").x, 480 + 65, 2);
  EXPECT_FALSE(Shows(u"Cancel"));
  // The single Enter belongs to the inner box, which returns First. The outer one is never
  // answered and must report Second instead of taking over that result.
  Enter();
  EXPECT_EQ(inner, MessageBoxAnswer::First);
  EXPECT_EQ(outer, MessageBoxAnswer::Second);
  EXPECT_TRUE(IsPageShown(Pages().advanced));
}

TEST(DateFields, KeepTheDateValid) {
  struct Case {
    efi::Time before;
    ItemType field;
    uint16_t typed;
    uint16_t stored;
    uint8_t day;
  };
  // A month or year change pulls the day back to the month's last one: 31 March becomes 30 April.
  // Years are held between 1998 and 2097, whereas hour 24 and minute 60 become 0 and not the
  // nearest valid value.
  const Case cases[] = {
      {{2025, 3, 31}, ItemType::Month, 4, 4, 30},
      {{2024, 2, 29}, ItemType::Year, 2023, 2023, 28},
      {{2025, 1, 1}, ItemType::Year, 2100, 2097, 1},
      {{2025, 1, 1}, ItemType::Year, 1990, 1998, 1},
      {{2024, 2, 1}, ItemType::Day, 31, 29, 29},
      {{2025, 1, 1}, ItemType::Month, 0, 1, 1},
      {{2025, 1, 1, 9}, ItemType::Hour, 24, 0, 1},
      {{2025, 1, 1, 9, 5}, ItemType::Minute, 60, 0, 1},
  };
  // Taken by value, since the table is constant and StoreDateField changes the date it is given.
  for (auto [date, field, typed, stored, day] : cases) {
    StoreDateField(date, field, typed);
    EXPECT_EQ(ReadDateField(date, field), stored) << typed;
    EXPECT_EQ(date.day, day) << typed;
  }
}

}  // namespace
