// The controls that show and change a question's value.
#include "engine/base/value_cache.h"
#include "engine/boot/boot_options.h"
#include "platform/base/scope.h"
#include "platform/base/text.h"
#include "tests/textui/application_fixture.h"
#include "textui/controls/date_control.h"
#include "textui/controls/digit_input_handlers.h"
#include "textui/controls/numeric_control.h"
#include "textui/controls/time_control.h"

namespace {

class ValueControlTest : public ApplicationTest {
 protected:
  void Preset(const Bytes& bytes) { std::ranges::copy(bytes, driver.stores[u"Config"].begin()); }
  static Bytes BytesOfQuestion(uint16_t id) { return *GetControlValue(Question(id)); }
};

TEST_F(ValueControlTest, ACheckBoxIsChosenFromAList) {
  forms.Checkbox({.id = 1, .flags = ifr::question::kResetRequired});
  Start();

  Press({kEnter, kDown});
  EXPECT_TRUE(screen.Shows(u"│ Disabled") && screen.Shows(u"│ Enabled"));
  Press({kEsc});
  EXPECT_EQ(ValueOf(1), 0u);
  EXPECT_FALSE(Values().reset_needed || escapes > 0);

  Press({kEnter, kDown, kEnter});
  EXPECT_EQ(ValueOf(1), 1u);
  EXPECT_EQ(Value(3), u"[Enabled]");
  EXPECT_TRUE(Values().reset_needed);
}

TEST_F(ValueControlTest, AOneOfWrapsRoundAndObeysItsDriver) {
  forms.OneOf({.id = 1, .flags = ifr::question::kCallback}, {{u"A", 5}, {u"B", 6}, {u"C", 7}});
  Preset({7});
  Start();

  Type(u"+");
  EXPECT_EQ(ValueOf(1), 5u);
  driver.on_callback = [](auto&) { return Status::AccessDenied; };
  Type(u"-");
  EXPECT_EQ(ValueOf(1), 5u);
  EXPECT_EQ(Value(3), u"[A]");
}

TEST_F(ValueControlTest, DrawingRepairsAValueThatIsNoOption) {
  forms.OneOf({.id = 1, .width = 4}, {{u"A", 9}, {u"B", 2}})
      .OneOf({.id = 2, .offset = 4}, {{u"A", 1}, {u"B", 2}})
      .Default(2)
      .OneOf({.id = 3, .offset = 5}, {});
  Preset(Bytes(6, 0xFF));
  Start();
  Press({kUp, u'+', kEnter, kEnter, kEsc});

  EXPECT_EQ(BytesOfQuestion(1), (Bytes{2, 0, 0, 0}));
  EXPECT_EQ(ValueOf(2), 2u);
  EXPECT_EQ(ValueOf(3), 0xFFu);
}

TEST_F(ValueControlTest, PlusAndMinusMoveABootOrderEntry) {
  forms = FormBuilder(kTestFormSet, u"Test");
  setup_data.Declare(forms, VariableIndex::BootOrder);
  forms.Form(1, u"Boot")
      .OneOf({.id = 1, .store = VariableIndex::BootOrder, .width = 2},
             {{u"One", 1}, {u"Two", 2}, {u"Three", 3}});
  for (const uint16_t number : {1, 2, 3}) {
    LoadOptions().boot.options.push_back({.number = number, .attributes = BootOption::kActive});
  }
  Store(VariableIndex::BootOrder, {3, 0, 1, 0, 2, 0});
  Start();

  Type(u"+-");
  EXPECT_EQ(CopyCacheEntry(VariableIndex::BootOrder), (Bytes{1, 0, 3, 0, 2, 0}));
}

TEST_F(ValueControlTest, AnOrderedListIsReorderedInItsPopup) {
  forms.OrderedList({.id = 1}, {{u"1", 1}, {u"2", 2}, {u"3", 3}, {u"4", 4}});
  Preset({4, 3, 0, 0});
  Start();
  EXPECT_EQ(Value(3) + Value(4) + Value(5) + Value(6), u"[4][3][2][1]");

  Press({u'-', kEnter, u'+', u'-', kEnter});
  EXPECT_EQ(BytesOfQuestion(1), (Bytes{3, 4, 2, 1}));

  // The popup's entries are on rows 13 to 16, and the moved one is still current.
  Press({kEnter});
  for (const uint32_t row : {14, 15}) {
    application->source().SetAction(PointerEventRecord{row, 50, PointerEventKind::LeftDown});
    application->CurrentPage()->controls_frame().FocusedControl()->ProcessAction(
        application->source());
    application->source().ClearAction();
  }
  Press({kEsc});
  EXPECT_EQ(BytesOfQuestion(1), (Bytes{3, 2, 4, 1}));
}

TEST_F(ValueControlTest, ANumberIsSteppedAndTyped) {
  forms.Numeric({.id = 1}, 0, 100, 5).Checkbox({.id = 2, .offset = 1});
  Preset({98});
  Start();

  Type(u"+");
  EXPECT_EQ(ValueOf(1), 98u);
  Type(u"-");
  EXPECT_EQ(ValueOf(1), 93u);
  Type(u"4f2\r");
  EXPECT_EQ(ValueOf(1), 42u);

  script.Type(u"101\r");
  ExpectBox(u"Invalid Input Range");
  Press({kEnter});
  EXPECT_EQ(Value(3), u"42");

  Press({u'7', kEsc});
  EXPECT_EQ(ValueOf(1), 7u);
  Press({u'8', kDown});
  EXPECT_EQ(ValueOf(1), 8u);
  EXPECT_TRUE(IsFocused(4));
}

TEST_F(ValueControlTest, NumbersKeepTheirSignAndAllTheirDigits) {
  constexpr uint64_t kTop = uint64_t{1} << 63;
  forms.Numeric({.id = 1}, 0x80, 0x7F, 1, ifr::numeric::kSignedDecimal)
      .Numeric({.id = 2, .offset = 1, .width = 8}, 0, UINT64_MAX)
      .Numeric({.id = 3, .offset = 9, .width = 8}, kTop, kTop - 1, 1, ifr::numeric::kSignedDecimal)
      .Numeric({.id = 4, .offset = 17}, 0, 255, 1, ifr::numeric::kHexadecimal)
      .Numeric({.id = 5, .offset = 18}, 0xF6, 10, 1, ifr::numeric::kSignedDecimal)
      .Default(0xFB);
  Preset({0x80, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 1, 0, 0, 0, 0, 99});
  Start();
  EXPECT_EQ(Value(3), u"-128");
  EXPECT_EQ(Value(4), u"18446744073709551615");
  EXPECT_EQ(Value(5), u"4294967296");
  EXPECT_EQ(Value(7), u"-5");

  Type(u"-300\r\r");
  EXPECT_EQ(ValueOf(1), 0x80u);
  Type(u"\b\b\b7\r");
  EXPECT_EQ(Value(3), u"-7");

  Press({kDown});
  Type(u"+18446744073709551617\r\r");
  EXPECT_EQ(ValueOf(2), UINT64_MAX);

  Press({kDown, kDown});
  Type(u"gFe\r");
  EXPECT_EQ(ValueOf(4), 0xFEu);
}

TEST_F(ValueControlTest, TheReducedHandlersSwitchNumbersOff) {
  const ScopedValue date(MethodsOf<DateControl>(), MethodsOf<DateControl>());
  const ScopedValue time(MethodsOf<TimeControl>(), MethodsOf<TimeControl>());
  const ScopedValue numeric(MethodsOf<NumericControl>(), MethodsOf<NumericControl>());
  InstallDateTimeInputHandlers();
  forms.Numeric({.id = 1}).Date({.id = 2, .offset = 1}).Time({.id = 3, .offset = 5});
  Start();

  Press({u'+', u'4', kEnter, kDown, u'1', u'1', kEnter, kEsc, kDown, u'9', kEnter});
  EXPECT_EQ(Prompt(3) + Prompt(4), u"");
  EXPECT_EQ(ValueOf(1), 0u);
  EXPECT_EQ(ValueOf(2), 0u);
  EXPECT_EQ(Value(5), u"[09:00:00]");
}

TEST_F(ValueControlTest, TimeDigitsAreWrittenWhenTheFieldIsLeft) {
  forms.Time({.id = 1});
  Preset({7, 0, 59});
  Start();

  for (const auto* shown : {u"1[71:00:59]", u"2[12:00:59]", u"3[23:00:59]"}) {
    Press({shown[0]});
    EXPECT_EQ(Value(3), shown + 1);
    EXPECT_EQ(BytesOfQuestion(1)[0], 7);
  }
  Press({u'\t', u'5', kEsc, u'-', kEnter, u'+', kEnter});
  EXPECT_EQ(BytesOfQuestion(1), (Bytes{23, 59, 0}));
}

TEST_F(ValueControlTest, ADateSetsTheClockOnlyWhenItIsTheClocks) {
  forms.Date({.id = 1, .store = FormBuilder::kNoStore}, ifr::date_time::kClock).Date({.id = 2});
  Preset({0xCE, 0x07, 12, 1});  // 1998
  firmware.SetClock({.year = 2024, .month = 2, .day = 29, .hour = 12});
  Start();
  EXPECT_EQ(Value(3), u"[Thursday 02/29/2024]");

  Type(u"\t\t-");
  EXPECT_EQ(Value(3), u"[Tuesday 02/28/2023]");

  Press({kDown});
  Type(u"+\t\t2025\t");
  EXPECT_EQ(BytesOfQuestion(2), (Bytes{0xE9, 0x07, 1, 1}));
  const efi::Time clock = firmware.Clock();
  EXPECT_EQ(std::tuple(clock.year, clock.month, clock.day), std::tuple(2023, 2, 28));
}

TEST_F(ValueControlTest, AShortenedStringIsStoredZeroPadded) {
  forms.StringQuestion({.id = 1, .flags = ifr::question::kCallback}, 2, 10);
  Preset(ToVector(ElementBytes(std::u16string(u"abcdefghij"))));
  Start();

  Type(u"\rx\b\b\b\b\b\b\b\b\r");
  Bytes expected(20);
  expected[0] = 'a';
  expected[2] = 'b';
  EXPECT_EQ(BytesOfQuestion(1), expected);

  script.Type(u"\r\b\r");
  ExpectBox(u"Invalid Input Range");
  Press({kEnter, kEnter, u'x', kEsc});
  driver.on_callback = [](auto&) { return Status::AccessDenied; };
  Type(u"\rcd\r");
  EXPECT_EQ(Value(3), u"ab");
}

TEST_F(ValueControlTest, ButtonsReachTheDriverAndTheDefaults) {
  forms.Action({.id = 1, .flags = ifr::question::kCallback})
      .ResetButton(u"Reset", 2)
      .Numeric({.id = 2})
      .Default(0)
      .Default(9, 2);
  Start();

  Press({kEnter, kDown, kEnter});
  ASSERT_FALSE(driver.calls.empty());
  EXPECT_EQ(driver.calls[0].question_id, 1);
  EXPECT_EQ(Value(5), u"9");
}

TEST_F(ValueControlTest, AQuestionRefreshesItselfExceptWhileTheUserTypes) {
  forms.Numeric({.id = 1})
      .Numeric({.id = 2, .offset = 1})
      .Inside(Opcode(ifr::Op::Refresh, uint8_t{1}));
  Start();

  Type(u"1");
  Preset({0, 77});
  script.Wait(Seconds(3));
  Press({kEnter});
  EXPECT_EQ(Value(4), u"0");
  script.Wait(Seconds(3));
  Press({});
  EXPECT_EQ(Value(4), u"77");
}

}  // namespace
