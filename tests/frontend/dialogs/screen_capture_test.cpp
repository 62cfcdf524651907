/*
 * Takes screen captures with F12 onto fake drives and checks the messages, the written files and
 * what is on the screen afterwards. A capture goes through a popup that offers the USB drives,
 * then a message with the outcome, and returns to whatever was open before. Which drives exist and
 * how they fail is set on the FakeVolume objects, which are mounted for as long as they live or
 * until Eject.
 */
#include "platform/base/format.h"
#include "tests/fakes/fake_volume.h"
#include "tests/fixtures/frontend/setup_fixture.h"

namespace {

class ScreenCaptureTest : public SetupTest {
 protected:
  // Up to the message with the outcome.
  void Capture() {
    // Enter accepts the drive that has the focus, so with one stick no choice is needed.
    Key(efi::kScanF12);
    Enter();
  }
};

TEST_F(ScreenCaptureTest, WithoutAUsbDriveItSaysSoOnce) {
  FakeVolume disk(SataDrivePath());
  StartSetup();
  Key(efi::kScanF12);
  // The second press must not stack another popup: a single Enter below brings the page back.
  Key(efi::kScanF12);
  EXPECT_TRUE(Shows(u"Screen Capture Failed"));
  EXPECT_NEAR(Locate(u"Ok").x, 480 + 65, 2);
  EXPECT_FALSE(Shows(u"Cancel"));
  SavePng("dialog_capture_failed");
  Enter();
  EXPECT_TRUE(IsCurrentPageShown());
}

TEST_F(ScreenCaptureTest, SavesThePageWithoutThePopupOnTheChosenDrive) {
  FakeVolume disk(SataDrivePath());
  FakeVolume first(UsbDrivePath(0));
  FakeVolume second(UsbDrivePath(1));
  StartSetup();
  OpenTab(u"Boot");
  Key(efi::kScanF12);
  Key(efi::kScanEsc);
  EXPECT_TRUE(IsCurrentPageShown());

  // Taken before the popup opens, as the picture that the file has to match.
  const std::vector<uint32_t> screen = firmware.display.pixels;
  Key(efi::kScanF12);
  Key(efi::kScanF12);
  EXPECT_TRUE(Shows(u"Please select the USB flash drive"));
  SavePng("dialog_capture_drives");
  // The file name is built from this clock as two digits each of year, month, day, hour, minute
  // and second: 250314093005.
  firmware.SetClock({.year = 2025, .month = 3, .day = 14, .hour = 9, .minute = 30, .second = 5});
  // The list calls the second stick fs1 and the message calls it fs2. That fits counting the
  // sticks alone in the list, and the SATA disk before them in the message.
  Click(u"fs1:\\ [USB 64 MB]");
  EXPECT_TRUE(Shows(u"Screen Capture Successfully"));
  EXPECT_TRUE(Shows(u"Image saved in fs2:\\250314093005.BMP"));
  SavePng("dialog_capture_saved");

  EXPECT_TRUE(first.FilePaths().empty());
  const Bytes* file = second.Contents(u"250314093005.BMP");
  ASSERT_TRUE(file);
  // 1024 * 768 pixels of 4 bytes are 3,145,728, and 54 bytes of header come before them.
  ASSERT_EQ(file->size(), 3'145'782u);
  size_t differing = 0;
  for (size_t i = 0; i < screen.size(); ++i) {
    // A BMP stores its bottom row first. Screen pixel 0 is therefore in file row 767, at 54 + 4 *
    // 767 * 1024 = 3,141,686. The mask leaves out the fourth byte, which is no colour.
    const size_t offset = 54 + 4 * ((767 - i / 1024) * 1024 + i % 1024);
    differing += ((*LoadAt<uint32_t>(*file, offset) ^ screen[i]) & 0xFFFFFF) != 0;
  }
  EXPECT_EQ(differing, 0u);
}

TEST_F(ScreenCaptureTest, ReportsADriveThatRefusesTheFileOrFillsUp) {
  FakeVolume stick;
  StartSetup();
  stick.read_only = true;
  Capture();
  EXPECT_TRUE(Shows(u"USB flash drive with NTFS format is not supported."));
  Enter();

  stick.read_only = false;
  // 1,048,576 bytes are less than the picture needs, so the write fails partway. The partial file
  // must be deleted and its handle closed.
  stick.largest_file = 1 << 20;
  Capture();
  EXPECT_TRUE(Shows(u"USB flash drive is out of resources."));
  EXPECT_TRUE(stick.FilePaths().empty());
  EXPECT_EQ(stick.open_files, 0u);
}

// Without a clock every capture has the same name, which must not cost an earlier one.
TEST_F(ScreenCaptureTest, AnEarlierCaptureOfTheSameNameStaysWhole) {
  FakeVolume stick;
  const Bytes earlier(64, 0x42);
  stick.AddFile(u"\\000000000000.BMP", earlier);
  firmware.clock_status = Status::DeviceError;
  StartSetup();
  // The name from the clock is taken and the new file does not fit either, so the clean-up must
  // remove only the new one.
  stick.largest_file = 1 << 20;
  Capture();
  EXPECT_TRUE(Shows(u"USB flash drive is out of resources."));
  Enter();
  EXPECT_EQ(stick.FilePaths(), std::vector<std::u16string>{u"000000000000.BMP"});
  EXPECT_EQ(*stick.Contents(u"000000000000.BMP"), earlier);

  stick.largest_file = SIZE_MAX;
  Capture();
  EXPECT_TRUE(Shows(u"Image saved in fs0:\\000000000000-1.BMP"));
  EXPECT_EQ(*stick.Contents(u"000000000000.BMP"), earlier);
  ASSERT_TRUE(stick.Contents(u"000000000000-1.BMP"));
  EXPECT_EQ(stick.Contents(u"000000000000-1.BMP")->size(), 3'145'782u);
}

// A drive that opens but has no free name left is not one of an unsupported format.
TEST_F(ScreenCaptureTest, AStickOnWhichEveryNameIsTakenSaysSoAndKeepsEveryFile) {
  FakeVolume stick;
  const Bytes earlier(16, 0x42);
  stick.AddFile(u"\\000000000000.BMP", earlier);
  // With the plain name these make 1000 files, which uses up the suffixes from -1 to -999.
  for (int number = 1; number <= 999; ++number) {
    stick.AddFile(Format(u"\\000000000000-%d.BMP", number), earlier);
  }
  firmware.clock_status = Status::DeviceError;
  StartSetup();
  Capture();
  EXPECT_TRUE(Shows(u"The USB flash drive has no free name for another picture."));
  SavePng("dialog_capture_no_free_name");
  EXPECT_EQ(stick.FilePaths().size(), 1000u);
  EXPECT_EQ(*stick.Contents(u"000000000000-999.BMP"), earlier);
}

TEST_F(ScreenCaptureTest, DialogUnderItComesBackUnanswered) {
  FakeVolume stick;
  AddTestDriver();
  StartSetup();
  Key(efi::kScanF5);
  Capture();
  Enter();
  EXPECT_TRUE(Shows(u"Load Optimized Defaults?"));
  Key(efi::kScanEsc);

  OpenTab(u"Advanced");
  Activate(u"Test Device");
  Activate(u"Services");
  Activate(u"Show a Menu");
  // From here on the log may hold only the menu's own answer, which must not come before the Esc.
  firmware.debug_text.clear();
  Capture();
  Enter();
  EXPECT_TRUE(Shows(u"Pick a fruit"));
  Key(efi::kScanEsc);
  EXPECT_EQ(std::exchange(firmware.debug_text, {}), "forms: menu Unsupported 0\n");

  Activate(u"Ask a Question");
  // Moves the focus off its first button, to see that it is still on No after two popups.
  Key(efi::kScanRight);
  Key(efi::kScanF12);
  Click(u"Cancel");
  // With the stick gone, F12 brings the failure message, and the Enter in Capture closes it. That
  // is why no further Enter follows.
  stick.Eject();
  Capture();
  EXPECT_TRUE(Shows(u"Is the light on?"));
  EXPECT_EQ(Focused(), u"No");
  EXPECT_EQ(firmware.debug_text, "");
  Click(u"Yes");
  EXPECT_EQ(firmware.debug_text, "forms: answer 0\n");
}

}  // namespace
