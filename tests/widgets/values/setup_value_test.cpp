/*
 * Checks the conversion of setup values to text and back, digit counts, stepping inside a numeric
 * range and the parsing of option markup. Numbers are passed as 64-bit patterns whatever their
 * type, so negative expectations are written through Signed(). The larger checks are tables with a
 * row for each case.
 */
#include "widgets/values/setup_value.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/base/text.h"
#include "widgets/values/control_data.h"
#include "widgets/values/option_markup.h"

namespace {

using enum DisplayFlag;

constexpr uint64_t kAllOnes = std::numeric_limits<uint64_t>::max();
constexpr uint64_t Signed(int64_t number) {
  return static_cast<uint64_t>(number);
}

TEST(SetupValue, FormatsEveryType) {
  const Bytes time =
      TimeValue({.year = 2024, .month = 3, .day = 5, .hour = 7, .minute = 8, .second = 9});
  // Only as many bytes as the type needs are read, so {255, 1} as Uint8 is 255. An Int8 is
  // sign-extended to 64 bits before it is printed, hence sixteen hex digits for the byte 255. Too
  // few bytes for a date, or type None, give no value at all, while display flag 48 gives an empty
  // text.
  const struct {
    Bytes value;
    ValueType type;
    DisplayFlag flag;
    std::optional<std::u16string> text;
  } cases[] = {
      {{255, 1}, ValueType::Uint8, SignedDecimal, u"255"},
      {{255}, ValueType::Uint8, Hexadecimal, u"FF"},
      {{255}, ValueType::Int8, SignedDecimal, u"-1"},
      {{255}, ValueType::Int8, Hexadecimal, u"FFFFFFFFFFFFFFFF"},
      {{7}, ValueType::Uint32, UnsignedDecimal, u"7"},
      {{7}, ValueType::Uint8, DisplayFlag{48}, u""},
      {NumberValue(kAllOnes), ValueType::Uint64, UnsignedDecimal, u"18446744073709551615"},
      {NumberValue(1ULL << 63), ValueType::Int64, SignedDecimal, u"-9223372036854775808"},
      {{2}, ValueType::Boolean, SignedDecimal, u"1"},
      {{'a', 0, 'b', 0, 'c'}, ValueType::String, SignedDecimal, u"ab"},  // no NUL
      {time, ValueType::Date, SignedDecimal, u"03/05/2024"},
      {time, ValueType::Time, SignedDecimal, u"07:08:09"},
      {time, ValueType::HoursMinutes, SignedDecimal, u"07:08"},
      {{1, 2, 3}, ValueType::Date, SignedDecimal, std::nullopt},
      {time, ValueType::None, SignedDecimal, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatSetupValue(c.value, c.type, c.flag), c.text) << &c - cases;
}

TEST(SetupValue, ParsesNumbers) {
  // Decimal text may start with a space or a sign and ends at the first other character, so
  // "+012abc" is 12; a number too large for 64 bits stops at the maximum. Hexadecimal text is
  // stricter: one wrong digit rejects all of it. Empty text is 0 in both.
  const struct {
    std::u16string_view text;
    DisplayFlag flag;
    std::optional<uint64_t> number;
  } cases[] = {
      {u" -12", SignedDecimal, Signed(-12)},
      {u"+012abc", SignedDecimal, 12},
      {u"", UnsignedDecimal, 0},
      {u"99999999999999999999", UnsignedDecimal, kAllOnes},
      {u"fF", Hexadecimal, 255},
      {u"", Hexadecimal, 0},
      {u"1G", Hexadecimal, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<Bytes> expected =
        c.number ? std::optional(NumberValue(*c.number)) : std::nullopt;
    EXPECT_EQ(ParseSetupValue(c.text, ValueType::Int16, c.flag), expected) << Narrow(c.text);
  }
  EXPECT_FALSE(ParseSetupValue(u"text", ValueType::DisplayString, SignedDecimal));
}

TEST(SetupValue, CountsDigits) {
  // Zero has no digits here, and a minus sign counts as one, so -128 has 4.
  EXPECT_EQ(CountDigits(0, SignedDecimal), 0);
  EXPECT_EQ(CountDigits(Signed(-128), SignedDecimal), 4);
  EXPECT_EQ(CountDigits(kAllOnes, UnsignedDecimal), 20);
  EXPECT_EQ(CountDigits(0x100, Hexadecimal), 3);
}

TEST(NumericRange, StepsWithoutLeavingTheRangeOrWrapping) {
  // Steps count from the minimum: 500, 1500, 2500. Going up from 2500 would give 3500, above 3000,
  // and down from 1499 would give 499, below 500, so both values stay.
  const NumericRange wide_step(ValueType::Uint16, 500, 3000, 1000, UnsignedDecimal);
  EXPECT_EQ(wide_step.StepUp(1500), 2500u);
  EXPECT_EQ(wide_step.StepUp(2500), 2500u);
  EXPECT_EQ(wide_step.StepDown(1499), 1499u);
  EXPECT_EQ(wide_step.RoundDownToStep(2499), 1500u);

  // Adding 2 to the maximum less one, or taking 2 from 1, would wrap around in 64 bits; the value
  // must stay instead.
  const NumericRange whole(ValueType::Uint64, 0, kAllOnes, 2, Hexadecimal);
  EXPECT_EQ(whole.StepUp(kAllOnes - 1), kAllOnes - 1);
  EXPECT_EQ(whole.StepDown(1), 1u);

  // The bounds are read as Int8, so 0x80 to 0x7F means -128 to 127. Rounding 0 down takes 25 whole
  // steps of 5 from -128, which gives -3.
  const NumericRange from_opcode(ValueType::Int8, 0x80, 0x7F, 5, SignedDecimal);
  EXPECT_EQ(from_opcode.kind, DataKind::SignedRange8);
  EXPECT_TRUE(from_opcode.Contains(Signed(-128)));
  EXPECT_FALSE(from_opcode.Contains(128));
  EXPECT_EQ(from_opcode.StepDown(2), Signed(-3));
  EXPECT_EQ(from_opcode.RoundDownToStep(0), Signed(-3));
}

TEST(OptionMarkup, IsNeverReadPastTheEndOfItsText) {
  const std::u16string colored = u"[:C,FF,FF102030,80405060]Yes";
  const std::u16string marker = u"[:Y,FF,B,xxx]Off";
  // Every prefix of both texts is tried. The markup is complete only with its closing bracket, the
  // 25th character of one and the 13th of the other; substr() stops at the end of the shorter
  // text.
  for (size_t length = 0; length <= colored.size(); ++length) {
    EXPECT_EQ(ParseColoredOptionPrefix(colored.substr(0, length)).has_value(), length >= 25);
    EXPECT_EQ(ParseOptionMarker(OptionList({u"a", u"b", marker.substr(0, length)})).has_value(),
              length >= 13);
  }
  EXPECT_EQ(ParseColoredOptionPrefix(colored)->text, u"Yes");
  EXPECT_EQ(ParseColoredOptionPrefix(colored)->color, 0xFF102030);
  EXPECT_EQ(ParseColoredOptionPrefix(colored)->background, 0x80405060);
  EXPECT_EQ(ParseOptionMarker(OptionList({u"a", u"b", marker}))->text, u"Off");
}

}  // namespace
