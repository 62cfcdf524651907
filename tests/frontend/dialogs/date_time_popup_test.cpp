/*
 * Sets the firmware's clock, opens the date and time popup by a click on the clock, types into it,
 * and compares the numbers on screen with the firmware's clock afterwards. The numbers are found
 * by parsing the texts shown, so their order on screen decides which field is which.
 */
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "tests/fixtures/frontend/setup_fixture.h"

namespace {

constexpr Point kClock{100, 60};

class DateTimePopupTest : public SetupTest {
 protected:
  void OpenOn(uint16_t year, uint8_t month, uint8_t day) {
    // A test may open the popup twice, but setup is started once.
    if (!IsInSetup()) StartSetup();
    firmware.SetClock({.year = year, .month = month, .day = day, .hour = 9, .minute = 30});
    Click(kClock);
    ASSERT_TRUE(Shows(u"System Date & Time setting"));
  }

  // Month, day, year, hour, minute, second.
  std::vector<uint64_t> Fields() const {
    std::vector<uint64_t> numbers;
    for (const ScreenText& shown : Texts()) {
      if (const auto number = ParseUnsigned(shown.text)) numbers.push_back(*number);
    }
    return numbers;
  }

  std::string Date() const {
    const std::vector<uint64_t> fields = Fields();
    return Format("%d/%d/%d", fields.at(0), fields.at(1), fields.at(2));
  }
};

TEST_F(DateTimePopupTest, FollowsTheClockUntilTheUserTypesAndSetsItOnlyOnSave) {
  OpenOn(2025, 3, 31);
  RunFor(3500);
  EXPECT_GE(Fields().at(5), 2u);
  SavePng("dialog_date_time");

  Type(u"4\r");
  // April has no 31st, so the new month pulls the day down to 30.
  EXPECT_EQ(Date(), "4/30/2025");
  const std::vector<uint64_t> edited = Fields();
  // Once something was typed, the seconds stand still too.
  RunFor(2500);
  EXPECT_EQ(Fields(), edited);
  Click(u"Cancel");
  EXPECT_EQ(firmware.Clock().month, 3);

  OpenOn(2025, 3, 31);
  Type(u"12");
  Key(efi::kScanDown);
  Type(u"23");
  Click(u"Save");
  EXPECT_TRUE(IsCurrentPageShown());
  EXPECT_EQ(firmware.Clock().month, 12);
  EXPECT_EQ(firmware.Clock().hour, 23);
}

TEST_F(DateTimePopupTest, KeepsTheDateValid) {
  OpenOn(2024, 2, 29);
  Type(u"13\r");
  EXPECT_TRUE(Shows(u"Invalid Input Range"));
  SavePng("dialog_date_time_range");
  Enter();
  EXPECT_EQ(Date(), "2/29/2024");

  // Left from the month wraps round to the year.
  Key(efi::kScanLeft);
  Type(u"2023\r");
  EXPECT_EQ(Date(), "2/28/2023");
  // A year past the range is lowered to 2097, not refused as month 13 was.
  Type(u"2100\r");
  EXPECT_EQ(Date(), "2/28/2097");

  Type(u"19");
  Key(efi::kScanEsc);
  EXPECT_TRUE(IsCurrentPageShown()) << "Esc drops what was half typed";
  EXPECT_EQ(firmware.Clock().year, 2024);
}

}  // namespace
