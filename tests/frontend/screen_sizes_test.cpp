/*
 * Walks through pages, tools and dialogs at two display resolutions, and through the tab bar in
 * nine languages, and checks that the layout fits. Each screen size test offers the display a
 * single mode, opens page after page mostly by clicking on texts, and passes each to
 * ExpectLaidOut, which saves a picture and measures the visible texts. As those clicks land where
 * a text is drawn, they also show that pointer and picture agree at that scale. The language test
 * sets the language before setup starts and compares the visible part of each tab with its full
 * width.
 */
#include <algorithm>

#include "frontend/advanced/advanced_page.h"
#include "gfx/canvas/screen_scale.h"
#include "platform/base/text.h"
#include "tests/fakes/fake_volume.h"
#include "tests/fixtures/frontend/dashboard_fixture.h"

namespace {

// The clock in the header, on the design grid.
constexpr Point kClock{100, 60};

class ScreenSizeTest : public DashboardTest,
                       public testing::WithParamInterface<FakeDisplay::Resolution> {
 protected:
  // The mode is offered before anything starts, and being the only one it is the one that setup
  // has to use.
  ScreenSizeTest() { firmware.display.OfferModes({GetParam()}); }

  static Point Scaled(Point design) {
    const int width = GetParam().width;
    const int height = GetParam().height;
    // Multiplied before dividing, as the factor alone would be cut to a whole number. On 1920x1080
    // the clock at 100, 60 is clicked at 187, 84.
    return {design.x * width / kDesignWidth, design.y * height / kDesignHeight};
  }

  // Every text in sight lies on the screen, and together they reach into its right part.
  void ExpectLaidOut(const std::string& name) {
    SCOPED_TRACE(name);
    const int width = GetParam().width;
    const int height = GetParam().height;
    SavePng(Format("%a_%dx%d", name.c_str(), width, height));
    int right = 0;
    for (const ScreenText& shown : Texts()) {
      // Texts that are scrolled or covered out of sight have no area and say nothing about the
      // layout.
      if (shown.area.IsEmpty()) continue;
      EXPECT_LT(shown.area.left, width) << Narrow(shown.text);
      EXPECT_LT(shown.area.top, height) << Narrow(shown.text);
      right = std::max(right, shown.area.right);
    }
    // On a width of 1920 the limit is 1200, beyond the 1024 of the design grid, so a page drawn
    // without scaling fails here.
    EXPECT_GT(right, width * 5 / 8);
  }
};

TEST_P(ScreenSizeTest, PagesAndDialogsAreScaledAndFollowThePointer) {
  AddBootOption(1, u"First Disk");
  AddBootOption(2, u"Second Disk");
  StartDashboard();
  ExpectLaidOut("iko_mode");

  Click(u"Boot Menu(F8)");
  ExpectLaidOut("boot_menu");
  Key(efi::kScanEsc);

  Key(efi::kScanF6);
  Click(u"CHA1 FAN");
  Click(u"Manual");
  ExpectLaidOut("fan_page");
  Key(efi::kScanEsc);
  // Leaving the fan page may bring up a question. Enter is pressed only if there is one, as it
  // would otherwise act on the page behind.
  if (Shows(u"Cancel")) Enter();

  Key(efi::kScanF7);
  for (const auto& [key, name] : {std::pair(efi::kScanF3, "favorites"),
                                  {efi::kScanF9, "search"},
                                  {efi::kScanF10, "review"}}) {
    Key(key);
    ExpectLaidOut(name);
    Key(efi::kScanEsc);
  }

  // Clicked and not opened through OpenTab, so that the pointer has to hit the scaled tab.
  Click(u"Boot");
  EXPECT_EQ(FormTitle(), u"Boot");
  Activate(u"Boot Option #1");
  ExpectLaidOut("drop_list");
  Key(efi::kScanEsc);

  Click(u"Exit");
  Click(u"Discard Changes & Exit");
  ExpectLaidOut("message_box");
  Click(u"Ok");
  EXPECT_FALSE(IsInSetup());
}

TEST_P(ScreenSizeTest, ToolsAndTheirDialogsAreScaledAndFollowThePointer) {
  FakeVolume drive;
  // 4096 equal bytes are no firmware image, so the tool lists the file but has to refuse it after
  // the question was answered with Yes.
  drive.AddFile(u"\\noise.CAP", Bytes(4096, 0x5A));
  StartDashboard();
  Key(efi::kScanF7);

  Click(u"Tool");
  Activate(u"Iko Flash 3 Utility");
  ExpectLaidOut("flash_page");
  Click(u"noise.CAP");
  ExpectLaidOut("flash_question");
  Click(u"Yes");
  EXPECT_TRUE(Shows(u"Selected file is not a UEFI BIOS!"));
  Click(u"Ok");
  Click(u"Exit");
  Click(u"Yes");

  Activate(u"User Profile");
  ExpectLaidOut("profile_page");
  Key(efi::kScanF2);
  ExpectLaidOut("profile_name");
  Click(u"Cancel");
  Click(u"Exit");
  Click(u"Yes");

  Click(u"Main");
  Activate(u"Security");
  Activate(u"Administrator Password");
  ExpectLaidOut("password_dialog");
  Click(u"Cancel");
  // The clock is clicked by its place and not by its text, so the point has to be scaled like the
  // page.
  Click(Scaled(kClock));
  ExpectLaidOut("date_time_popup");
  Click(u"Cancel");

  // The first Escape leaves the Security form and the second asks about quitting, which leads to
  // the launcher.
  Key(efi::kScanEsc);
  Key(efi::kScanEsc);
  ASSERT_TRUE(Shows(u"Quit without saving?"));
  Click(u"Ok");
  ExpectLaidOut("launcher");
  Click(u"Setup");
  EXPECT_TRUE(Shows(u"Iko System Tuning"));
}

INSTANTIATE_TEST_SUITE_P(OnlyMode, ScreenSizeTest,
                         testing::Values(FakeDisplay::Resolution{1280, 1024},
                                         FakeDisplay::Resolution{1920, 1080}));

// The board's top-level forms.
constexpr int kTabCount = 8;

// A translation that makes the tabs wider than their bar scrolls some of them out of sight.
class LanguageLayoutTest : public SetupTest, public testing::WithParamInterface<const char*> {};

TEST_P(LanguageLayoutTest, EveryTabIsWhollyInSight) {
  firmware.variables.Set(u"PlatformLang", efi::kGlobalVariableGuid,
                         TerminatedBytes(std::string_view(GetParam())));
  StartSetup();
  SavePng(Format("tabs_%a", GetParam()));
  const CView* bar = FindFramePart(FramePart::TabBar)->View();
  int tabs = 0;
  for (const ScreenText& shown : Texts()) {
    // Only texts inside the tab bar count, so a page title with the same word is not taken for a
    // tab.
    if (!shown.view->IsDescendantOf(bar)) continue;
    ++tabs;
    // The area is the part in sight and the view's width the whole tab, so a tab cut off at the
    // edge is narrower here.
    EXPECT_EQ(shown.area.Width(), shown.view->GetWidth()) << Narrow(shown.text);
  }
  // A tab that has no text on the screen at all is missed by the loop, and the count catches it.
  EXPECT_EQ(tabs, kTabCount);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguageLayoutTest,
                         testing::Values("en-US", "fr-FR", "zh-cht", "chs", "ja-JP", "de-DE",
                                         "es-ES", "ru-RU", "ko-KR"));

}  // namespace
