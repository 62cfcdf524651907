/*
 * Checks Format and the text helpers on exact strings, above all where format and arguments
 * disagree.
 */
#include "platform/base/format.h"

#include <gtest/gtest.h>

#include "platform/base/text.h"

TEST(Format, Conversions) {
  const Guid guid = "8BE4DF61-93CA-11d2-AA0D-00E098032B8C"_guid;
  EXPECT_EQ(Format(u"%s|%a|%c|%g", u"Ж", "b", u'c', guid),
            u"Ж|b|c|8BE4DF61-93CA-11D2-AA0D-00E098032B8C");
  // The argument's own type sets size and sign, not the letters: %ld takes an int8_t.
  EXPECT_EQ(Format("%d %d %ld", INT64_MIN, UINT64_MAX, int8_t{-128}),
            "-9223372036854775808 18446744073709551615 -128");
  EXPECT_EQ(Format("%x %04X %x", 0xABu, 0xABu, int16_t{-1}), "ab 00AB ffff");
  EXPECT_EQ(Format("[%4d][%-4d][%04d][%.2a]", -7, -7, -7, "abc"), "[  -7][-7  ][-007][ab]");
  EXPECT_EQ(Format("%r, %r, %r", Status::Success, Status::CrcError, Status::ConnectionFin),
            "Success, CRC Error, Status 8000000000000068");
}

TEST(Format, AFormatThatDoesNotMatchItsArgumentsIsHarmless) {
  EXPECT_EQ(Format("%d%% %s %q %", 5), "5% %s %q %");
  EXPECT_EQ(Format("%s %d", 5, "text"), "5 text");
  // The absurd width is cut to 1024 instead of overflowing.
  EXPECT_EQ(Format("%99999999999999999999d", 1).size(), 1024u);
}

TEST(Text, StripsEveryColorEscape) {
  // The escape after A is spelled out with a backslash, and goes too.
  EXPECT_EQ(StripColorEscapes(u"\x1b[;37;m\x1b[;45;mA\\x1b[1mB\x1b[0m"), u"AB");
  // Without its closing m the sequence stays.
  EXPECT_EQ(StripColorEscapes(u"open \x1b[;3"), u"open \x1b[;3");
}

TEST(Text, ParsesOnlyWholeNumbersThatFit) {
  EXPECT_EQ(ParseUnsigned(u"18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(ParseUnsigned(u"fF", 16), 255u);
  // The last is 2^64, one too many.
  for (const char16_t* bad : {u"", u"1f", u"-1", u"18446744073709551616"}) {
    EXPECT_FALSE(ParseUnsigned(bad));
  }
}
