// The dialogs that other drivers open: progress, menu and text input. And the boot menu.
#include "engine/base/post_protocol.h"
#include "frontend/dialogs/text_input_dialog.h"
#include "gfx/runtime/graphics_runtime.h"
#include "platform/base/text.h"
#include "tests/fixtures/frontend/setup_fixture.h"
#include "widgets/controls/progress_bar.h"

namespace {

using Operation = ProgressBoxOperation;

// Each call passes a fresh null pointer for the box, so Update and Close have to act on the box
// that is open and not on a handle kept by the caller.
Status Progress(Operation operation, uint64_t percent) {
  void* box = nullptr;
  return PostScreen().ShowPostProgressBox(operation, u"Zelm Network", u"Downloading 100%s", nullptr,
                                          percent, &box, nullptr);
}

// Searches the page that was shown last and follows the found item without a check, so a progress
// box must be up when this runs.
int BarWidth() {
  const PageItem* bar = FindItem(*Pages().last_shown_page, [](const PageItem& item) {
    return item.widget_type == WidgetType::ProgressBar;
  });
  return bar->WidgetAs<CProgressBar>()->Bar().GetWidth();
}

class DriverDialogsTest : public SetupTest {
 protected:
  void OpenServices() {
    AddTestDriver();
    StartSetup();
    OpenTab(u"Advanced");
    Activate(u"Test Device");
    Activate(u"Services");
  }

  // What the driver has logged since the last call.
  std::string TakeLog() { return std::exchange(firmware.debug_text, {}); }
};

TEST_F(DriverDialogsTest, ProgressShowsThePercentAndNeverMoreThan99) {
  StartSetup();
  const std::u16string focused = Focused();
  Post([this] {
    Progress(Operation::Open, 0);
    EXPECT_TRUE(Shows(u"Downloading 100%s"));
    // Open shows the text alone; the line with the number comes with the first Update.
    EXPECT_FALSE(Shows(u"Progress"));
    EXPECT_FALSE(CScreenManager::GetInstance().cursor->GetVisible());

    Progress(Operation::Update, 42);
    EXPECT_EQ(Texts().back().text, u"Progress: 42%");
    // Whole pixels: 398 * 42 / 100 is 167.
    EXPECT_EQ(BarWidth(), 398 * 42 / 100);
    SavePng("dialog_progress");
    // 250 is held at 99 in the text, while the bar is filled to its full 398 pixels. Repeating the
    // same figure adds a dot each time, and after three dots the line starts again with none.
    for (const auto* dots : {u"", u".", u"..", u"...", u""}) {
      Progress(Operation::Update, 250);
      EXPECT_EQ(Texts().back().text, std::u16string(u"Progress: 99%") + dots);
    }
    EXPECT_EQ(BarWidth(), 398);
    EXPECT_EQ(PostScreen().ShowPostProgressBox(Operation::Update, u"", u"", u"", 7, {}, {}),
              Status::Unsupported);
    Progress(Operation::Close, 0);
  });
  RunFor(500);
  EXPECT_EQ(Focused(), focused);
  EXPECT_TRUE(CScreenManager::GetInstance().cursor->GetVisible());
}

TEST_F(DriverDialogsTest, ProgressFromANotificationDrawsOnlyWhileNoLoopRuns) {
  StartSetup();
  Post([this] {
    Progress(Operation::Open, 0);
    // The key stays queued during the update, so the last check of this block can tell whether
    // drawing from a notification reads input.
    firmware.keyboard.PushKey(efi::kScanF5);
    const RaisedTpl notification(efi::Tpl::Callback);
    // Compared right after the Update, so the box must be painted during the call itself and not
    // by a later pass.
    const size_t painted = firmware.display.blt_count;
    Progress(Operation::Update, 10);
    EXPECT_TRUE(Shows(u"Progress: 10%"));
    EXPECT_GT(firmware.display.blt_count, painted);
    EXPECT_NE(CInputManager::GetInstance().key.scan_code, efi::kScanF5) << "it takes no keys";
  });
  RunFor(100);

  Post([this] {
    const RaisedTpl notification(efi::Tpl::Callback);
    // The new percent is kept although nothing is drawn here: the box still reads 10%, and 20%
    // appears once the loop has gone on.
    Progress(Operation::Update, 20);
    EXPECT_TRUE(Shows(u"Progress: 10%")) << "the main loop is in the middle of a pass";
  });
  RunFor(100);
  EXPECT_TRUE(Shows(u"Progress: 20%"));
}

TEST_F(DriverDialogsTest, MenuReturnsThePositionInTheCallersArrayOnlyForAChosenRow) {
  OpenServices();
  Activate(u"Show a Menu");
  EXPECT_TRUE(Shows(u"Pick a fruit"));
  SavePng("dialog_menu");
  Key(efi::kScanDown);
  // Drops what was logged while the menu opened, so the next line read is the outcome alone.
  TakeLog();
  Enter();
  // The number is an index into the caller's array: one Down gives 2, the same as the click on
  // Cherry below.
  EXPECT_EQ(TakeLog(), "forms: menu Success 2\n");
  EXPECT_EQ(Focused(), u"Show a Menu");

  // Esc, the Ok button by mouse and the same button reached with Tab all leave without a chosen
  // row, and report position 0 with a status that tells it from a real choice of the first entry.
  const std::function<void()> ways_out[] = {[this] { Key(efi::kScanEsc); },
                                            [this] { Click(u"Ok"); }, [this] { Type(u"\t\r"); }};
  for (const auto& leave : ways_out) {
    // Opens the menu again, which works because each way out must put the focus back on the same
    // row.
    Enter();
    leave();
    EXPECT_EQ(TakeLog(), "forms: menu Unsupported 0\n");
    EXPECT_EQ(Focused(), u"Show a Menu");
  }
  Enter();
  Click(u"Cherry");
  EXPECT_EQ(TakeLog(), "forms: menu Success 2\n");
}

TEST_F(DriverDialogsTest, MenuWithNothingToOfferSaysSo) {
  StartSetup();
  // The first entry is marked hidden by its token alone. The call writes the matching kind into
  // the caller's array, which is checked below.
  MenuItem items[] = {{MenuItem::kHiddenToken},
                      {.token = Token(StringId::Yes), .kind = MenuItem::Kind::HiddenExitKey}};
  uint16_t selection = 9;
  EXPECT_EQ(PostScreen().ShowPostMenu({}, 0, 0, nullptr, 2, &selection), Status::InvalidParameter);
  EXPECT_EQ(PostScreen().ShowPostMenu({}, 0, 0, items, 2, &selection), Status::Unsupported);
  EXPECT_EQ(items[0].kind, MenuItem::Kind::Hidden);
  EXPECT_TRUE(Shows(u"No Valid File Available in the Selected File System"));
}

TEST_F(DriverDialogsTest, TextInputChangesTheBufferOnlyWhenCommitted) {
  OpenServices();
  // The field starts as "old". Backspace leaves "ol", and of the eight characters typed after it
  // only " 12345" fits, which makes eight in all. Leaving by Cancel or Esc keeps "old".
  const std::pair<std::function<void()>, std::string> kCases[] = {
      {[this] { Enter(); }, "ol 12345"},
      {[this] { Click(u"Ok"); }, "ol 12345"},
      {[this] { Click(u"Cancel"); }, "old"},
      {[this] { Key(efi::kScanEsc); }, "old"}};
  for (const auto& [leave, name] : kCases) {
    Activate(u"Ask for a Name");
    EXPECT_TRUE(Shows(u"Type the name"));
    Type(u"\b 1234567");
    SavePng("dialog_text_input");
    TakeLog();
    leave();
    EXPECT_EQ(TakeLog(), "forms: name " + name + "\n");
  }

  // The length of 2 does not count the terminator, so the array needs a third element. Committing
  // cuts the text to "ab" and puts the zero where the 'c' was.
  char16_t full[] = {u'a', u'b', u'c'};
  Post([&] { RunTextInputDialog(nullptr, 0, 0, full, 2); });
  EXPECT_TRUE(Shows(u"Edit Box"));
  EXPECT_TRUE(Shows(u"Please input.............."));
  Enter();
  EXPECT_EQ(std::u16string(full), u"ab");
}

class BootMenuTest : public SetupTest {
 protected:
  BootMenuTest() {
    AddBootOption(1, u"Disk One");
    AddBootOption(2, u"Disk Two");
  }
};

TEST_F(BootMenuTest, BootsTheChosenDevice) {
  StartBootFlow(efi::kScanF8);
  EXPECT_TRUE(Shows(u"Please select boot device:"));
  EXPECT_LT(Locate(u"Disk Two").y, Locate(u"Enter Setup").y);
  Key(efi::kScanDown);
  SavePng("dialog_boot_menu");
  Enter();
  RunFor(500);
  EXPECT_EQ(booted.at(0), 2);
}

TEST_F(BootMenuTest, EscBootsTheFirstDevice) {
  StartBootFlow(efi::kScanF8);
  // Moves to the second disk first, so that booting option 1 proves that Esc ignores the focused
  // row.
  Key(efi::kScanDown);
  Key(efi::kScanEsc);
  RunFor(500);
  EXPECT_EQ(booted.at(0), 1);
}

TEST_F(BootMenuTest, LastRowEntersSetup) {
  StartBootFlow(efi::kScanF8);
  Click(u"Enter Setup");
  RunFor(500);
  EXPECT_TRUE(Shows(u"System Language"));
  EXPECT_TRUE(booted.empty());
}

}  // namespace
