/*
 * Drives the Iko dashboard with keys, clicks and drags over a simulated board and firmware, and
 * checks the screen, the cached values and what a save stores. Variables and boot options are
 * mostly set before the start; readings may change later, and RunFor gives the pages time to take
 * them up. F7 toggles between the dashboard and the advanced pages, so the number of presses
 * decides which page the next step meets. A dragged boot order goes from the list to the value
 * cache, read by CachedOrder, and by a save to the stored order, read by ReadBootOrder.
 */
#include <set>

#include "engine/base/value_cache.h"
#include "engine/boot/boot_options.h"
#include "forms/setup_forms_bytes.h"
#include "frontend/board/live_values.h"
#include "frontend/board/system_info.h"
#include "frontend/forms/mode_frame.h"
#include "frontend/iko/iko_layout.h"
#include "frontend/items/question_rows.h"
#include "frontend/session/setup_services.h"
#include "gfx/text/text_label.h"
#include "platform/base/text.h"
#include "platform/protocols/engine_variables.h"
#include "tests/fixtures/frontend/dashboard_fixture.h"
#include "tests/fixtures/gfx/screen_checks.h"
#include "widgets/controls/busy_spinner.h"
#include "widgets/controls/curve_graph.h"

namespace {

using setup_forms::DuvoBytes;
using setup_forms::SetupBytes;
using setup_forms::SIBoardItemControlBytes;
using OverclockingBytes = setup_forms::VARSTORE_OCMR_SETTINGS_NAMEBytes;

using Order = std::vector<uint16_t>;

// Searched for as drawn pixels, so a warning is proved on the screen itself and not just in the
// text of a reading.
constexpr Color kWarning = 0xFFFF1010;
constexpr auto kModeByte = SetupBytes::kPerformanceMode;
constexpr char16_t kOverclocking[] = u"VARSTORE_OCMR_SETTINGS_NAME";
constexpr Guid kOverclockingGuid = "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid;

// The helpers look an item up by its Iko code on each call and keep no pointer, so they still work
// after the dashboard has been built anew.
class IkoModeTest : public DashboardTest {
 protected:
  static CView* View(Iko item) { return IkoItem(item).View(); }
  void ClickOn(Iko item) { Click(CenterOf(View(item))); }
  // Takes the first text that the item draws; at() throws for an item without text, which fails
  // the test instead of reading past the end.
  static std::u16string TextOf(Iko item) { return TextsIn(View(item)).at(0).text; }
  // Shows the order as the pages hold it at the moment, which can be ahead of the stored one until
  // a save.
  static Order CachedOrder() { return ParseOptionOrder(CopyCacheEntry(VariableIndex::BootOrder)); }

  // Relies on the spinner being the first child of each entry in the fan list. The index is not
  // checked, so it must belong to a listed fan.
  static CBusySpinner& FanIcon(size_t fan) {
    return *IkoItem(Iko::FanList).children[fan]->children[0]->WidgetAs<CBusySpinner>();
  }

  // Creates the option, then replaces the first byte of its variable, the low byte of the
  // attributes in a UEFI load option, and writes the whole variable back. The full stop in the
  // name matters: "Option 1." is no part of "Option 11.", so a lookup by text can tell the two
  // apart.
  void AddOption(uint16_t number, uint8_t attributes = BootOption::kActive) {
    AddBootOption(number, Format(u"Option %d.", number));
    const std::u16string name = BootOptionVariableName(number);
    Bytes option = firmware.variables.Get(name, efi::kGlobalVariableGuid);
    option[0] = attributes;
    firmware.variables.Set(name, efi::kGlobalVariableGuid, option);
  }
};

TEST_F(IkoModeTest, TheDashboardShowsTheBoardAndGoesOnReadingByItself) {
  for (const uint16_t number : {1, 2}) AddOption(number);
  AddBootOption(3, u"A loader with a long name (SATA6G_5: The model of its disk)");
  // Temperatures are given in tenths of a degree: 851 is shown as 85°C and is high enough to warn.
  board.sensors.Fix(Sensor::CpuTemperature, 851);
  board.sensors.Fix(Sensor::CpuFan, 200);
  board.sensors.Fix(Sensor::ChassisFan1, 0);
  StartDashboard();
  for (const auto* text :
       {u"TALON K300M-FIELDS/ZQ    BIOS Ver. 0809", u"Speed: 3625 MHz", u"85°C", u"200 RPM",
        u"Memory: 16384 MB (DDR4 2400MHz)", u"DIMM_A1: N/A", u"DIMM_B2: Halvex 8192MB 2400MHz",
        u"SATA6G_1: N/A", u"M.2: N/A", u"Processor\nwith"}) {
    EXPECT_TRUE(Shows(text));
  }
  EXPECT_GT(CountPixels(View(Iko::CpuTemperature)->GetBounds(), kWarning), 0);
  EXPECT_GT(CountPixels(View(Iko::FanRow)->GetBounds(), kWarning), 0);
  EXPECT_TRUE(FanIcon(0).IsRunning());
  // A fan that reads 0 stands still on a fixed image; the same icon runs further down, once its
  // sensor gives 1000.
  EXPECT_EQ(FanIcon(1).ShownImage(), 1837);
  SavePng("iko_warnings");

  board.sensors.Fix(Sensor::CpuTemperature, 400);
  board.sensors.Fix(Sensor::ChassisFan1, 1000);
  RunFor(3000);
  // The history keeps whole degrees, so 851 became 85 and 400 became 40. The 3000 ms added three
  // samples, and the 0 is what the graph held before the first reading.
  const auto samples = IkoItem(Iko::History).WidgetAs<CCurveGraph>()->Samples().last(5);
  EXPECT_EQ(Order(samples.begin(), samples.end()), (Order{0, 85, 40, 40, 40}));
  EXPECT_TRUE(Shows(u"40°C") && Shows(u"1000 RPM"));
  EXPECT_TRUE(FanIcon(1).IsRunning());

  Key(efi::kScanF7);
  // Leaving the dashboard stops its spinners, though the page's items still exist and can be
  // asked.
  EXPECT_FALSE(FanIcon(0).IsRunning());
  // The two factors agree with the dashboard's speed: 36.25 times 100.0 MHz is 3625 MHz.
  EXPECT_TRUE(Shows(u"36.25x") && Shows(u"100.0 MHz"));
  EXPECT_EQ(ValueOf(u"Total Memory"), u"16384 MB");
  SavePng("iko_main_tab");
  OpenTab(u"Tuning");
  EXPECT_TRUE(Shows(u"   17") && Shows(u"1.200V"));
  SavePng("iko_live_values");
  OpenTab(u"Monitor");
  board.sensors.Fix(Sensor::CpuFan, 1234);
  // No key is pressed after the sensor changes, so the new speed can only come from the tab's own
  // repeated reading.
  RunFor(4000);
  EXPECT_EQ(ValueOf(u"CPU Fan Speed"), u"1234 RPM");
}

// The panel must hold its old text for as long as the driver reports that it draws the cursor, and
// catch up afterwards without any input.
TEST_F(IkoModeTest, TheMonitorPanelWaitsWhileThePointerDriverIsBusy) {
  StartDashboard();
  Key(efi::kScanF7);
  board.sensors.Fix(Sensor::Rail12V, 12100);
  RunFor(2400);
  EXPECT_TRUE(Shows(u"12.100 V"));
  mouse.DrawsCursor = [](MouseDriverProtocol*) EFIAPI { return true; };
  board.sensors.Fix(Sensor::Rail12V, 12200);
  // The wait is more than twice the 2400 ms in which the panel took up the first value, so an
  // unchanged text means that the update was held back and not merely late.
  RunFor(5000);
  EXPECT_TRUE(Shows(u"12.100 V"));
  mouse.DrawsCursor = [](MouseDriverProtocol*) EFIAPI { return false; };
  RunFor(2400);
  EXPECT_TRUE(Shows(u"12.200 V"));
}

TEST_F(IkoModeTest, ABoardMayLeaveOutTheMakersLogo) {
  Bytes items(SIBoardItemControlBytes::kSize, 0);
  // One byte is set in a store that is otherwise zero, and it is written before the start, so both
  // pages are built with it.
  items[SIBoardItemControlBytes::kHideLogo.offset] = 1;
  firmware.variables.Set(kBoardItemControlName, kBoardItemControlGuid, items);
  StartDashboard();
  Key(efi::kScanF7);
  for (const Ref<PageItem>& page : {Pages().iko, Pages().advanced}) {
    EXPECT_FALSE(FindItemByCode(*page, ItemCode(ModeFrame::MakerLogo)));
    // Finding the clock proves that the page's frame was built; without this check, the absent
    // logo could also mean an empty page.
    EXPECT_TRUE(FindItemByCode(*page, ItemCode(ModeFrame::Clock)));
  }
}

// Walks the rows of the Tuning tab and compares each drop-down question with what IsLiveValueItem
// says of its prompt. The prompt gives up width to the values beside it: 500 with none, 440 with
// one, 400 with two.
TEST_F(IkoModeTest, LiveValuesStandBesideANarrowerPrompt) {
  struct Expected {
    size_t live_values;
    int prompt_width;
  };
  StartDashboard();
  Key(efi::kScanF7);
  OpenTab(u"Tuning");
  std::set<size_t> counts_seen;
  for (const Ref<PageItem>& row : FindFormContainer(*Pages().current_form_page)->children) {
    const std::optional<ControlRecord>& control = row->record->control;
    // Rows without a control, and controls of another type, are passed over because the expected
    // widths hold for drop-down questions.
    if (!control || control->type != ControlType::OneOf) continue;
    const std::optional<LiveValueKind> kind = IsLiveValueItem(control->prompt_token);
    // A value for each of the two memory channels, or a single reading.
    Expected expected{0, 500};
    if (kind) expected = *kind == LiveValueKind::PerChannel ? Expected{2, 400} : Expected{1, 440};
    const size_t live_values = std::ranges::count_if(
        row->children, [](const Ref<PageItem>& item) { return item->Is(ItemType::LiveValue); });
    const PageItem& prompt =
        *FindItem(*row, [](const PageItem& item) { return item.Is(ItemType::QuestionPrompt); });
    EXPECT_EQ(live_values, expected.live_values);
    EXPECT_EQ(prompt.View()->GetWidth(), expected.prompt_width);
    counts_seen.insert(live_values);
  }
  // The expected counts are 0, 1 and 2, so a set of three means that each kind of row was met.
  // Without this check the test would also pass if the loop skipped every row.
  EXPECT_GE(counts_seen.size(), 3U);
}

// GetDashboardText is called straight after each change, so the table needs no waiting and no
// redraw.
TEST_F(IkoModeTest, ReadingsWarnOnlyBeyondTheirLimits) {
  struct Case {
    Sensor sensor;
    int32_t value;
    DashboardItem item;
    std::u16string_view text;
    bool warns;
  };
  using enum DashboardItem;
  // Temperatures lose their last digit towards zero, so 849 gives 84 and -55 gives -5. Voltages
  // are in thousandths, and the cases sit at the edges: 1630 is still accepted for the core
  // voltage and 1631 warns; a fan warns at 200 but not at 201. A fan at 0 counts as not present
  // and shows N/A without a warning.
  constexpr Case kCases[] = {
      {Sensor::CpuTemperature, 849, CpuTemperature, u"84°C", false},
      {Sensor::CpuTemperature, -55, CpuTemperature, u"-5°C", false},
      {Sensor::BoardTemperature, 600, BoardTemperature, u"60°C", true},
      {Sensor::CoreVoltage, 1630, CoreVoltage, u"1.630 V", false},
      {Sensor::CoreVoltage, 1631, CoreVoltage, u"1.631 V", true},
      {Sensor::Rail3V3, 2969, Rail3V3, u"2.969 V", true},
      {Sensor::Rail5V, 5005, Rail5V, u"5.005 V", false},
      {Sensor::Rail12V, 13201, Rail12V, u"13.201 V", true},
      {Sensor::CpuFan, 201, CpuFan, u"201 RPM", false},
      {Sensor::ChassisFan1, 50, ChassisFan1, u"50 RPM", false},
      {Sensor::ChassisFan2, 200, ChassisFan2, u"200 RPM", true},
      {Sensor::ChassisFan2, 0, ChassisFan2, u"N/A", false},
  };
  // With its limit at 0 the first chassis fan may turn at 50 RPM without a warning, while the
  // second, whose limit is left alone, warns at 200.
  SetStoredBytes(DuvoBytes::kChassis1FanLimit, {0});
  SetSetupByte(SetupBytes::kHideStorage, 1);
  StartDashboard();
  EXPECT_FALSE(Shows(u"SATA6G"));
  for (const Case& row : kCases) {
    board.sensors.Fix(row.sensor, row.value);
    const std::u16string text = GetDashboardText(row.item).value();
    EXPECT_EQ(StripColorEscapes(text), row.text);
    // A warning is an escape sequence in front of the text, which is why it is stripped before the
    // comparison above and looked for here.
    EXPECT_EQ(text.starts_with(u"\x1B[;42;m"), row.warns) << Narrow(row.text);
  }
  for (const auto& [ratio, text] :
       {std::pair{3050, u"3.05x"}, {40000, u"40x"}, {3125, u"3.125x"}}) {
    // The ratio is in thousandths, and zeros at the end are dropped together with a point that
    // nothing follows: 3050 gives 3.05x and 40000 gives 40x.
    board.clocks.ratio_thousandths = ratio;
    EXPECT_EQ(GetDashboardText(CpuRatio), text);
  }
  board.processor_name = "A name of exactly thirty-seven places";
  // All 37 characters must come back, with nothing cut from the end.
  EXPECT_EQ(GetDashboardText(ProcessorName), u"A name of exactly thirty-seven places");
  // A number that belongs to no reading gives an empty optional and not an empty text.
  EXPECT_EQ(GetDashboardText(DashboardItem{19}), std::nullopt);
}

// The round is Zelm Optimal, Power Saving, Normal and then Zelm Optimal again. The arrow for the
// previous mode walks it backwards from Normal, while the dial and the title both step forwards.
TEST_F(IkoModeTest, ThePerformanceModeGoesRoundAndIsStoredWithItsSwitches) {
  StartDashboard();
  RunFor(5000);
  SavePng("iko_mode");
  const auto step = [&](Iko control) {
    ClickOn(control);
    return TextOf(Iko::ModeTitle);
  };
  EXPECT_EQ(step(Iko::PreviousMode), u"Power Saving");
  EXPECT_EQ(step(Iko::PreviousMode), u"Zelm Optimal");
  EXPECT_EQ(step(Iko::ModeDial), u"Power Saving");
  EXPECT_EQ(step(Iko::ModeTitle), u"Normal");
  // Under this platform code Power Saving drops out of the round, so from Normal both directions
  // lead to Zelm Optimal. The change counts at once, without a new start.
  board.platform_code = 3;
  EXPECT_EQ(step(Iko::PreviousMode), u"Zelm Optimal");
  EXPECT_EQ(step(Iko::NextMode), u"Normal");
  EXPECT_EQ(step(Iko::NextMode), u"Zelm Optimal");
  SavePng("iko_optimal");

  SaveAndReset();
  // Zelm Optimal, the last mode chosen, is stored as 2, and the switches that belong to it are
  // written to their own variable by the same save.
  EXPECT_EQ(SetupByte(kModeByte), 2);
  const Bytes switches = firmware.variables.Get(kOverclocking, kOverclockingGuid);
  EXPECT_EQ(std::pair(switches[8], switches[13]), (std::pair<uint8_t, uint8_t>(1, 0)));
}

TEST_F(IkoModeTest, ASwitchMovedByHandMakesTheModeCustomizedUntilDefaultsAreLoaded) {
  StartDashboard();
  Key(efi::kScanF7);
  // Starting and changing over to the advanced pages must not count as a change that needs a
  // reset.
  EXPECT_FALSE(Values().reset_needed);
  OpenTab(u"Tuning");
  Activate(u"Power Saving Mode");
  Key(efi::kScanF7);
  // The title is worked out from the switches: one that was moved by hand no longer fits the
  // chosen mode, so the mode's name gives way.
  EXPECT_EQ(TextOf(Iko::ModeTitle), u"Customized");

  ClickOn(Iko::ProfileChoice);
  SavePng("iko_profiles");
  Click(u"Profile#2");
  // The board counts profiles from 0, so Profile#2 is 1 there. The choice reaches the board at
  // once, before any save.
  EXPECT_EQ(board.memory.Profile(), 1);
  EXPECT_EQ(TextOf(Iko::ProfileName), u"DDR4-3200 16-18-18-38 1.35V");

  Key(efi::kScanF5);
  Click(u"Ok");
  EXPECT_EQ(TextOf(Iko::ModeTitle), u"Normal");
  EXPECT_EQ(TextOf(Iko::ProfileChoice), u"Disabled");
  // Loading defaults resets the choice on the page but leaves the board's own profile as it was.
  EXPECT_EQ(board.memory.Profile(), 1);

  // The board names a profile that it does not offer, and then a state that there is not.
  for (const uint8_t state : {1, 7}) {
    board.memory.profile_state = state;
    // The first F7 leaves the dashboard and the second builds it again, which makes it ask the
    // board for its profile state anew.
    Key(efi::kScanF7);
    Key(efi::kScanF7);
    EXPECT_EQ(TextOf(Iko::ProfileName), u"Disabled");
    EXPECT_EQ(IkoItem(Iko::ProfileChoice).record->options.size(), state == 1 ? 2U : 1U);
  }
}

// Options 0 and 5 are hidden and option 3 is inactive, which leaves nine of the twelve in the
// list. The others must keep their places in the order whatever is dragged.
TEST_F(IkoModeTest, ADragPermutesOnlyTheListedOptions) {
  for (uint16_t number = 0; number < 12; ++number) {
    const bool hidden = number == 0 || number == 5;
    AddOption(number, number == 3 ? 0 : BootOption::kActive | (hidden ? BootOption::kHidden : 0));
  }
  StartDashboard();
  EXPECT_EQ(IkoItem(Iko::BootList).children.size(), 9U);
  const Order before = CachedOrder();
  Click(u"Option 2.");
  Key(efi::kScanF7);
  // A click that does not move the row must leave the order as it was, even after the page is
  // left.
  EXPECT_EQ(CachedOrder(), before);

  Key(efi::kScanF7);
  Click(u"Switch all");
  // The tall list takes the place of the tuning card, so that the card's title is gone while all
  // the options are shown.
  EXPECT_FALSE(Shows(u"Iko System Tuning"));
  Drag(Locate(u"Option 11."), Locate(u"Option 1."));
  SavePng("iko_switch_all");
  Key(efi::kScanF7);
  // Hidden options hold their slots while the listed ones fill the rest in their new order. Option
  // 0 stays first and option 5 stays fifth, so 11, 1 and 2 go before 5 and 4, 6 and the rest go
  // after it. The last entry is compared with its old value.
  EXPECT_EQ(CachedOrder(), (Order{0, 11, 1, 2, 5, 4, 6, 7, 8, 9, 10, before.back()}));

  // The list is still tall when it is built anew.
  Key(efi::kScanF7);
  Drag(Locate(u"Option 10."), Locate(u"Option 9."));
  SaveAndReset();
  Order saved = ReadBootOrder();
  // The place of the inactive option is left open by taking it out, and the size of 12 below
  // proves that the save did not lose it.
  std::erase(saved, 3);
  EXPECT_EQ(saved, (Order{0, 11, 1, 2, 5, 4, 6, 7, 8, 10, 9}));
  EXPECT_EQ(ReadBootOrder().size(), 12U);
}

TEST_F(IkoModeTest, F10OverADropDownOrAPopupKeepsTheDraggedOrderForTheSave) {
  for (const uint16_t number : {1, 2, 3}) AddOption(number);
  StartDashboard();
  // The drop-down is part of the page, so the review opens.
  Drag(Locate(u"Option 3."), Locate(u"Option 1."));
  ClickOn(Iko::ProfileChoice);
  // Without an open drop-down the next F10 would test only the plain page, so the test stops here
  // if it did not open.
  ASSERT_TRUE(Shows(u"Profile#1"));
  Key(efi::kScanF10);
  EXPECT_TRUE(Shows(u"Save configuration and reset?"));
  EXPECT_EQ(CachedOrder(), (Order{3, 1, 2}));
  Click(u"Cancel");
  ASSERT_TRUE(IsPageShown(Pages().iko));

  // Over a popup F10 asks nothing, and the order waits in the values for the save.
  Drag(Locate(u"Option 2."), Locate(u"Option 3."));
  Click(u"English");
  Key(efi::kScanF10);
  EXPECT_FALSE(Shows(u"Save configuration and reset?"));
  // From 3, 1, 2 the second drag moves 2 to the front, and the cache must show that although no
  // review was opened.
  EXPECT_EQ(CachedOrder(), (Order{2, 3, 1}));
  Key(efi::kScanEsc);
  ASSERT_TRUE(IsPageShown(Pages().iko));
  SaveAndReset();
  EXPECT_EQ(ReadBootOrder(), (Order{2, 3, 1}));
}

// Two places can change the same order. The drag makes it 3, 1, 2, then the Boot tab puts 2 first;
// leaving the dashboard must not bring the dragged order back later.
TEST_F(IkoModeTest, AnOrderSetLaterInAdvancedModeWins) {
  for (const uint16_t number : {1, 2, 3}) AddOption(number);
  StartDashboard();
  Drag(Locate(u"Option 3."), Locate(u"Option 1."));
  Key(efi::kScanF7);
  Key(efi::kScanF8);
  OpenTab(u"Boot");
  Choose(u"Boot Option #1", u"Option 2.");
  // The dashboard's list is made anew from the order of the moment.
  Key(efi::kScanF7);
  for (const auto* below : {u"Option 1.", u"Option 3."}) {
    EXPECT_LT(Locate(u"Option 2.").y, Locate(below).y);
  }
  SaveAndReset();
  EXPECT_EQ(ReadBootOrder().front(), 2);
}

// In the string a "v" stands for the Down key and a tab for itself. Tab goes from one region to
// the next and Down moves within a region: the seventh key finds nothing below Boot Menu(F8) and
// leaves the focus there.
TEST_F(IkoModeTest, TheKeyboardReachesEveryRegion) {
  AddOption(1);
  StartDashboard();
  std::vector<std::u16string> visited;
  for (const char16_t key : std::u16string_view(u"\tv\tvvvv\t")) {
    key == u'v' ? Key(efi::kScanDown) : Type({&key, 1});
    visited.push_back(Focused());
  }
  EXPECT_EQ(visited, (std::vector<std::u16string>{u"Disabled", u"Duvo Control", u"Normal",
                                                  u"Switch all", u"Option 1.", u"Boot Menu(F8)",
                                                  u"Boot Menu(F8)", u"Default(F5)"}));
}

TEST_F(IkoModeTest, F8AndF4OpenTheirPopupsOnlyWhereTheyBelong) {
  AddOption(1);
  StartDashboard();
  // The variable is written after the start, so F8 has to read it at each press and not once at
  // the beginning.
  const auto offer_boot_menu = [&](uint8_t offered) {
    Bytes items(SIBoardItemControlBytes::kSize, 0);
    items[SIBoardItemControlBytes::kBootMenuKey.offset] = offered;
    firmware.variables.Set(kBoardItemControlName, kBoardItemControlGuid, items);
  };
  Key(efi::kScanF8);
  EXPECT_FALSE(Shows(u"Cancel"));
  offer_boot_menu(0);
  Key(efi::kScanF8);
  EXPECT_FALSE(Shows(u"Cancel"));

  offer_boot_menu(1);
  Key(efi::kScanF8);
  EXPECT_TRUE(Shows(u"Cancel"));
  Key(efi::kScanEsc);
  EXPECT_TRUE(IsPageShown(Pages().iko));
  Key(efi::kScanF7);
  Key(efi::kScanF8);
  // The key is still offered at this point, so it is the advanced page alone that keeps the popup
  // shut.
  EXPECT_FALSE(Shows(u"Cancel"));

  Key(efi::kScanF7);
  const Point button = Locate(u"Vell ON/OFF(F4)");
  Key(efi::kScanF4);
  const Point off = Locate(u"OFF");
  // The popup must open just under its button, less than 60 pixels further down.
  EXPECT_GT(off.y, button.y);
  EXPECT_LT(off.y, button.y + 60);
  Key(efi::kScanEsc);
  EXPECT_TRUE(IsPageShown(Pages().iko));
  Key(efi::kScanF9);
  Key(efi::kScanF4);
  EXPECT_FALSE(Shows(u"OFF"));
}

TEST_F(IkoModeTest, TheBottomBarAsksBeforeItActs) {
  StartDashboard();
  const std::pair<const char16_t*, const char16_t*> kButtons[] = {
      {u"Default(F5)", u"Load Optimized Defaults?"},
      {u"Save & Exit(F10)", u"You have not made any changes to the BIOS settings."},
  };
  for (const auto& [button, question] : kButtons) {
    Click(button);
    EXPECT_TRUE(Shows(question));
    Click(u"Cancel");
    EXPECT_TRUE(IsPageShown(Pages().iko));
  }
  Click(u"Advanced Mode(F7)");
  EXPECT_TRUE(IsPageShown(Pages().advanced));
}

TEST_F(IkoModeTest, F8WithoutAnyDeviceSaysSo) {
  // The variable ends with the field for the boot menu key and is shorter than the whole layout.
  // It must still be read, since that field is inside it.
  Bytes short_items(SIBoardItemControlBytes::kBootMenuKey.End());
  short_items.back() = 1;
  firmware.variables.Set(kBoardItemControlName, kBoardItemControlGuid, short_items);
  StartDashboard();
  Key(efi::kScanF8);
  EXPECT_TRUE(Shows(u"The system cannot find any bootable devices."));
  EXPECT_FALSE(Shows(u"Cancel"));
}

TEST_F(IkoModeTest, TheLanguagePopupSwitchesEveryPageAtOnce) {
  // The longest name of a day, in Russian.
  firmware.SetClock({.year = 2025, .month = 1, .day = 6, .hour = 9, .minute = 5});
  StartDashboard();
  struct Language {
    const char16_t* name;
    const char* code;
    const char16_t* search_button;
    const char16_t* iko_mode_button;
    const char16_t* language_question;
    const char16_t* monday;
  };
  // The last is chosen while it is the language already.
  constexpr Language kLanguages[] = {
      {u"Deutsch", "de", u"Suche(F9)", u"Iko-Modus(F7)", u"Systemsprache", u"Montag"},
      {u"Русский", "ru", u"Поиск(F9)", u"Режим Iko(F7)", u"Язык системы", u"Понедельник"},
      {u"日本語", "ja", u"検索(F9)", u"Iko モード(F7)", u"システム言語", u"月曜日"},
      {u"English", "en", u"Search(F9)", u"IkoMode(F7)", u"System Language", u"Monday"},
      {u"English", "en", u"Search(F9)", u"IkoMode(F7)", u"System Language", u"Monday"}};
  std::u16string shown = u"English";
  for (const Language& language : kLanguages) {
    // The button that opens the popup carries the name of the current language, so the text to
    // click changes with each round.
    Click(shown);
    Click(language.name);
    shown = language.name;
    EXPECT_TRUE(IsPageShown(Pages().iko));
    EXPECT_TRUE(Shows(language.search_button)) << language.code;
    EXPECT_TRUE(Shows(language.monday)) << language.code;
    SavePng(std::string("iko_in_") + language.code);
    Key(efi::kScanF7);
    EXPECT_TRUE(Shows(language.iko_mode_button)) << language.code;
    // That row is made anew, and keeps the focus.
    EXPECT_EQ(Focused(), language.language_question) << language.code;
    SavePng(std::string("advanced_in_") + language.code);
    Key(efi::kScanF7);
  }
}

// Adds only the parameter interface, because the test base already comes from the dashboard
// fixture.
class IkoLanguageTest : public IkoModeTest, public testing::WithParamInterface<const char*> {};

// A line's height stays free between the tuning card's description and the first mode's name.
TEST_P(IkoLanguageTest, TheTuningCardKeepsItsGapBelowTheDescription) {
  // The language is taken up at the start, so the variable must be there first.
  firmware.variables.Set(u"PlatformLang", efi::kGlobalVariableGuid,
                         TerminatedBytes(std::string_view(GetParam())));
  StartDashboard();
  const ScreenText description = TextsIn(View(Iko::TuningDescription)).at(0);
  const auto* label = description.view->GetDelegate()->As<CTextLabel>();
  // The bounds of the view do not tell where its text ends. The text is therefore laid out again
  // with the label's own paint, width and spacings, so that it breaks into the same lines as on
  // the screen.
  CTextLayout layout;
  layout.SetText(description.text, label->Paint());
  layout.rect = Rect::FromSize(0, 0, description.view->GetWidth(), description.view->GetHeight());
  layout.line_spacing = label->line_spacing;
  layout.extra_line_spacing = label->extra_line_spacing;
  const float text_bottom =
      static_cast<float>(description.view->GetBounds().top) + layout.GetHeight();
  const auto quiet_top = static_cast<float>(View(Iko::QuietLabel)->GetBounds().top);
  EXPECT_GE(quiet_top - text_bottom, layout.LineHeight()) << Narrow(description.text);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, IkoLanguageTest,
                         testing::Values("en-US", "fr-FR", "zh-cht", "chs", "ja-JP", "de-DE",
                                         "es-ES", "ru-RU", "ko-KR"));

// Each parameter is a store's index and the size that it is cut to.
class BareBoardTest : public IkoModeTest,
                      public testing::WithParamInterface<std::pair<uint32_t, size_t>> {
 protected:
  // Must be called in advanced mode: the first F7 leads to the dashboard and the last one back. In
  // between it changes the mode and the profile, and F6 opens the fan page for its buttons.
  void UseEverything() {
    Key(efi::kScanF7);
    ClickOn(Iko::NextMode);
    ClickOn(Iko::ProfileChoice);
    Enter();
    Key(efi::kScanF6);
    for (const auto* button : {u"CHA1 FAN", u"Manual", u"Full Speed", u"Optimize All", u"Turbo"}) {
      Click(button);
    }
    Key(efi::kScanEsc);
    Key(efi::kScanF7);
    EXPECT_TRUE(IsPageShown(Pages().advanced));
  }
};

// Runs once and without a parameter, so nothing called from here may use GetParam.
TEST_F(BareBoardTest, WithoutAnyProtocolThePagesShowBlanks) {
  StartSetup();
  EXPECT_TRUE(Shows(u"Speed: 0 MHz") && Shows(u"0°C") && Shows(u"0.000 V"));
  Key(efi::kScanF7);
  // Forgets what the start wrote, so that the check at the end covers only the clicks and keys.
  firmware.hardware.writes.clear();
  UseEverything();
  EXPECT_TRUE(firmware.hardware.writes.empty());
}

TEST_P(BareBoardTest, AMissingOrShortStoreIsLeftAlone) {
  const auto [index, size] = GetParam();
  SetSetupByte(SetupBytes::kStartMode, 0);
  StartDashboard();
  // Cuts the store in memory once setup runs, so the start still saw it whole and only later use
  // meets the short one.
  Values().current[index].resize(size);
  const Bytes before = Values().current[index];
  // What the start programmed from the whole stores.
  TakeFanWrites();
  UseEverything();
  // A store that is too short must keep its bytes exactly; one cut to nothing is left out of this
  // comparison.
  if (size != 0) EXPECT_EQ(Values().current[index], before);
  const bool is_fan_store = index == 31 || index == 32;
  // The calibration may still run, but none of the buttons may send settings taken from a short
  // fan store to the fans.
  if (is_fan_store) EXPECT_EQ(TakeFanWrites(), "calibrated");
}

// A size equal to a field's offset ends the store just before that field: an offset of 40, for
// example, would leave bytes 0 to 39.
INSTANTIATE_TEST_SUITE_P(Stores, BareBoardTest,
                         testing::Values(std::pair(0, SetupBytes::kPerformanceMode.offset),
                                         std::pair(31, 0), std::pair(31, DuvoBytes::kSize - 1),
                                         std::pair(32, 73),
                                         std::pair(34, OverclockingBytes::kPowerSaving.offset)));

}  // namespace
