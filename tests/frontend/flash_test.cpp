

/*
 * Drives the setup pages for flashing and for user profiles with simulated keys and clicks, over
 * fake firmware and a fake drive, and judges them by the text shown, the files left and the cached
 * values. A few tests skip the pages and call the image search, the driver loader or the capsule
 * lookup directly. Tests that need particular variables or tables at start put them in place
 * before setup starts. The profile tests save a real profile first, then patch copies of it at
 * computed offsets and renew the checksum, so that a refusal comes from the patched value and not
 * from the CRC.
 */
#include "board/forms/profile_format.h"
#include "board/update/flash_driver.h"
#include "engine/base/engine_state.h"
#include "engine/base/model.h"
#include "engine/base/value_cache.h"
#include "forms/setup_forms_bytes.h"
#include "frontend/files/browser_page.h"
#include "frontend/profiles/profile_popup.h"
#include "frontend/session/setup_services.h"
#include "frontend/update/flash_driver.h"
#include "frontend/update/image_search.h"
#include "platform/base/boot_mode.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/protocols/engine_variables.h"
#include "platform/protocols/fan_settings.h"
#include "platform/protocols/flash_update.h"
#include "platform/uefi/hob.h"
#include "tests/fakes/fake_volume.h"
#include "tests/fakes/host_files.h"
#include "tests/fixtures/frontend/setup_fixture.h"

namespace {

Bytes SampleImage(const std::string& name) {
  return ReadBuiltFile("board/update/" + name + ".CAP");
}

class FlashTest : public SetupTest {
 protected:
  // Loading accepts whatever bytes it is given, and starting an image runs the driver's install
  // function linked into this test. The code inside a sample image is therefore not executed.
  FlashTest() {
    firmware.images.on_load = [](const DevicePath&, ByteView) { return Status::Success; };
    firmware.images.on_start = [](const FakeImages::Image&) { return InstallFlashDriver(); };
  }

  // Setup starts in here, so variables and configuration tables that it should see at start must
  // be set before the call.
  void OpenTool(std::u16string_view row) {
    StartSetup();
    OpenTab(u"Tool");
    Activate(row);
  }

  // ASSERT_TRUE leaves only this helper when it fails: the question is then not answered, but the
  // calling test runs on.
  void Read(std::u16string_view file) {
    Click(file);
    ASSERT_TRUE(Shows(u"Do you want to read this file?"));
    Click(u"Yes");
  }

  // The shift state goes with F2 alone, not with the typed name. The message that follows stays
  // open, so a caller that goes on using the page must close it with Enter.
  void SaveAs(std::u16string_view name, uint32_t shift_state = 0) {
    Key(efi::kScanF2, shift_state);
    Type(name);
    Enter();
  }

  FakeVolume drive;
};

TEST_F(FlashTest, FindsTheDriverInEveryFormOfImage) {
  ImageSearch search;
  const Bytes raw = SampleImage("raw");
  // The search returns a view. Copying it gives the loop below fixed bytes to compare with while
  // the same search object is used again.
  const Bytes driver = ToVector(search.FindFlashDriver(raw).value());
  // 20 MiB of 0xFF come before the image, so the driver is found only if the search goes on far
  // past the start.
  Bytes large(20 << 20, 0xFF);
  AppendBytes(large, raw);
  for (const Bytes& image : {SampleImage("capsule"), SampleImage("nested"), large}) {
    // A miss becomes an empty view, which fails the comparison and lets the loop go on, where
    // value() would throw.
    EXPECT_EQ(ToVector(search.FindFlashDriver(image).value_or(ByteView())), driver);
  }
}

TEST_F(FlashTest, SurvivesEveryDamageToTheStructures) {
  for (const char* form : {"raw", "nested"}) {
    const Bytes good = SampleImage(form);
    for (size_t offset = 0; offset < 260; ++offset) {
      // Cutting the image to its first 0 to 259 bytes must yield no driver at all, the empty image
      // included.
      EXPECT_FALSE(ImageSearch().FindFlashDriver(Bytes(good.begin(), good.begin() + offset)));
      for (const uint8_t value : {0x00, 0xFF}) {
        Bytes damaged = good;
        // Three bytes are overwritten at a time and the window moves on by one, so the last round
        // covers bytes 259 to 261 and the sample must have at least 262. Whether a driver is still
        // found is left open, since the damage may hit a byte that does not matter to the search.
        std::fill_n(damaged.begin() + offset, 3, value);
        ImageSearch search;
        // Reading what was found lets the sanitizer check its bounds.
        if (const auto driver = search.FindFlashDriver(damaged)) ToVector(*driver);
      }
    }
  }
}

TEST_F(FlashTest, ASecondDriverReplacesTheFirst) {
  PowerOn();
  ASSERT_EQ(LoadFlashDriver(SampleImage("raw")), Status::Success);
  ASSERT_EQ(LoadFlashDriver(SampleImage("nested")), Status::Success);
  // Both loads succeed, so one remaining handle means that the second install took the place of
  // the first and did not add a protocol beside it.
  EXPECT_EQ(LocateHandles(FlashUpdateProtocol::kGuid).size(), 1u);
}

TEST_F(FlashTest, ExplainsWhatIsWrongWithAnImage) {
  drive.AddFile(u"\\empty.CAP", {});
  // Readable, but 4096 equal bytes hold no structure to search, so this file gets past reading and
  // fails at the next stage.
  drive.AddFile(u"\\noise.CAP", Bytes(4096, 0x5A));
  drive.AddFile(u"\\refused.CAP", SampleImage("fails_check"));
  drive.AddFile(u"\\breaks.CAP", SampleImage("fails_update"));
  // A file in a folder makes the folder itself appear in the list; the test later enters it and
  // returns through "..".
  drive.AddFile(u"\\old\\inner.CAP", {});
  OpenTool(u"Iko Flash 3 Utility");
  SavePng("flash_page");

  // Each file fails one stage later than the one before: reading, finding a driver, then the
  // driver's check of the image. The Enter in the loop closes the message so that the list can be
  // clicked again.
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"empty.CAP", u"Reading failed!"},
      {u"noise.CAP", u"Selected file is not a UEFI BIOS!"},
      {u"refused.CAP", u"Selected file is not a proper BIOS!"}};
  for (const auto& [file, message] : cases) {
    Read(file);
    EXPECT_TRUE(Shows(message));
    Enter();
  }
  // This image passes the check, so a second question comes before the update starts. The failure
  // then shows the general message together with the driver's own explanation.
  Read(u"breaks.CAP");
  SavePng("flash_question");
  Click(u"Yes");
  EXPECT_TRUE(Shows(u"BIOS update failed!"));
  EXPECT_TRUE(Shows(u"A block of the flash could not be written."));
  Enter();

  Click(u"old");
  EXPECT_TRUE(Shows(u"inner.CAP"));
  Click(u"..");
  EXPECT_TRUE(Shows(u"noise.CAP"));
  Key(efi::kScanEsc);
  EXPECT_TRUE(Shows(u"Do you want to leave Iko Flash 3?"));
  Click(u"Yes");
  EXPECT_TRUE(Shows(u"User Profile"));
  // Neither the refused files, nor the failed update, nor leaving the page may reset the machine.
  EXPECT_TRUE(firmware.resets.empty());
}

TEST_F(FlashTest, ABoardMayLeaveOutTheMakersLogoAlsoInARecoveryBoot) {
  // All the other board items stay zero, so the hidden logo is the only thing this variable asks
  // for.
  Bytes items(setup_forms::SIBoardItemControlBytes::kSize, 0);
  items[setup_forms::SIBoardItemControlBytes::kHideLogo.offset] = 1;
  firmware.variables.Set(kBoardItemControlName, kBoardItemControlGuid, items);
  // The length of 16 covers the 8 bytes of the header, the 4 zero bytes and the 4 of the boot mode
  // appended below. A reader steps through the list by these lengths, so the end record has to
  // begin exactly at byte 16.
  Bytes hand_off = ToVector(BytesOf(efi::HobHeader{efi::HobHeader::kHandOff, 16}));
  AppendValue(hand_off, uint32_t{0});
  AppendValue(hand_off, BootMode::Recovery);
  AppendValue(hand_off, efi::HobHeader{efi::HobHeader::kEndOfList, sizeof(efi::HobHeader)});
  // The table keeps the pointer and not a copy, so the vector must be complete by now and must
  // outlive the setup run.
  BootServices().InstallConfigurationTable(&efi::kHobListGuid, hand_off.data());
  StartSetup();
  ASSERT_TRUE(Shows(u"Iko Flash"));
  EXPECT_FALSE(FindItemByCode(*Pages().current_page, ItemCode(Browser::MakerLogo)));
  // The title is looked up as well, because a page without any items would also pass the check for
  // the missing logo.
  EXPECT_TRUE(FindItemByCode(*Pages().current_page, ItemCode(Browser::Title)));
}

// The operating system can create a variable with runtime access, and must not choose with it
// which capsule is flashed.
TEST_F(FlashTest, OnlyTheFirmwareNamesTheWrapperOfAnUpdateCapsule) {
  constexpr Guid kWrapper = "5B0C7E21-9D4A-4F3E-8C61-2A7D90E4B318"_guid;
  constexpr Guid kWrapperVariableGuid = "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid;
  constexpr uint32_t kHeaderSize = sizeof(FirmwareCapsuleHeader);
  // The capsule is two headers back to back: the wrapper, then an inner capsule that consists of
  // nothing but its header and gives that as its image size. A successful lookup therefore returns
  // kHeaderSize bytes, without the wrapper.
  Bytes capsule = ToVector(BytesOf(FirmwareCapsuleHeader{kWrapper, kHeaderSize, 0, 0, 0}));
  AppendValue(capsule,
              FirmwareCapsuleHeader{FirmwareCapsuleHeader::kGuid, kHeaderSize, 0, kHeaderSize, 0});
  // The record holds the address of the capsule as a number, so the capsule must not grow or move
  // after this.
  Bytes hand_off =
      ToVector(BytesOf(efi::CapsuleHob{{efi::HobHeader::kCapsule, sizeof(efi::CapsuleHob)},
                                       reinterpret_cast<uintptr_t>(capsule.data()),
                                       capsule.size()}));
  AppendValue(hand_off, efi::HobHeader{efi::HobHeader::kEndOfList, sizeof(efi::HobHeader)});
  BootServices().InstallConfigurationTable(&efi::kHobListGuid, hand_off.data());

  for (const auto [attributes, found] :
       {std::pair{efi::kVariableNvBs, true}, std::pair{efi::kVariableNvBsRt, false}}) {
    // Name, GUID and contents are the same in both rounds and only the attributes differ, so they
    // alone decide. The accepted round comes first, which also shows that its result is not
    // remembered for the second.
    firmware.variables.Set(u"FwUpdCapGuid", kWrapperVariableGuid, ToVector(BytesOf(kWrapper)),
                           attributes);
    EXPECT_EQ(FindFirmwareUpdateCapsule().size(), found ? kHeaderSize : 0) << attributes;
  }
  EXPECT_NE(firmware.debug_text.find("FwUpdCapGuid has runtime access"), std::string::npos);
}

TEST_F(FlashTest, ARowFarDownOpensItsOwnFile) {
  // The last file comes after 256 others, at row 256 counted from zero. A row number cut to eight
  // bits would become 0 and open a000.CAP, which is empty and cannot lead to the update question.
  for (int row = 0; row < 256; ++row) drive.AddFile(Format(u"\\a%03d.CAP", row), {});
  drive.AddFile(u"\\z.CAP", SampleImage("raw"));
  OpenTool(u"Iko Flash 3 Utility");
  Enter();
  Key(efi::kScanEnd);
  Enter();
  Click(u"Yes");
  EXPECT_TRUE(Shows(u"Do you really want to update BIOS?"));
}

TEST_F(FlashTest, AProfileBringsBackTheSettings) {
  OpenTool(u"User Profile");
  SavePng("profile_page");
  SaveAs(u"A");
  EXPECT_TRUE(Shows(u"BIOS settings saved successfully!"));
  Enter();
  Bytes damaged = *drive.Contents(u"\\A.CMO");
  // Flipping one bit in the last byte without renewing the CRC makes the stored checksum wrong,
  // while the length and the header stay as they were.
  damaged.back() ^= 1;
  drive.AddFile(u"\\B.CMO", damaged);
  // The value can only be read on its own page, so this leaves the profile page, confirms, and
  // opens the boot settings.
  const auto leave = [&] {
    Key(efi::kScanEsc);
    Click(u"Yes");
    OpenTab(u"Boot");
    Activate(u"Boot Configuration");
  };
  leave();

  const std::u16string before = ValueOf(u"Setup Mode");
  Choose(u"Setup Mode", u"Iko Mode");
  ASSERT_NE(ValueOf(u"Setup Mode"), before);
  Key(efi::kScanEsc);
  OpenTab(u"Tool");
  Activate(u"User Profile");
  // The damaged copy goes first, while the setting is still changed. The intact profile then has
  // to work after a refused one in the same visit to the page.
  for (const auto& [file, message] : {std::pair{u"B.CMO", u"(File has been damaged)"},
                                      std::pair{u"A.CMO", u"BIOS settings loaded successfully!"}}) {
    Click(file);
    Click(u"Yes");
    EXPECT_TRUE(Shows(message));
    Enter();
  }
  leave();
  EXPECT_EQ(ValueOf(u"Setup Mode"), before);
}

// Where a value lies in a profile of this board: after the header, the variables in their order,
// and then the record of the named bytes of each.
constexpr size_t kProfileVariableSizes[] = {
    setup_forms::SetupBytes::kSize,           setup_forms::DuvoBytes::kSize,
    setup_forms::SetupLedDataBytes::kSize,    setup_forms::VARSTORE_OCMR_SETTINGS_NAMEBytes::kSize,
    setup_forms::NetworkStackVarBytes::kSize, setup_forms::SecureBootSetupBytes::kSize};

// Adds up the sizes of the variables that come before. ProfileOffset(1, 4), for example, is the
// header, all of the first variable and 4 bytes more. With the number of variables as the index it
// gives the end of the last one, which is where the record starts.
size_t ProfileOffset(size_t variable, size_t offset) {
  size_t position = sizeof(ProfileHeader) + offset;
  for (size_t i = 0; i < variable; ++i) position += kProfileVariableSizes[i];
  return position;
}

// The byte of the record that holds the bit of a byte of a variable, and that bit.
std::pair<size_t, uint8_t> ProfileRecordBit(size_t variable, size_t offset) {
  // The record has one part for each variable, in the same order, so the parts of the earlier
  // variables are skipped. With the number of variables and offset 0, the position is the size of
  // a whole profile.
  size_t position = ProfileOffset(std::size(kProfileVariableSizes), 0);
  for (size_t i = 0; i < variable; ++i) position += LayoutRecordSize(kProfileVariableSizes[i]);
  // One bit stands for one byte, lowest bit first: byte 10 is in record byte 10 / 8 = 1, at bit 10
  // % 8 = 2, which gives the mask 4.
  return {position + offset / 8, static_cast<uint8_t>(1 << offset % 8)};
}

// The profile is taken by value, so the caller's copy stays as saved. The values are written
// without a bounds check and must lie within the profile. The CRC is in the first 4 bytes and
// covers all that follows, so it is computed last; an empty list only renews it, as is needed
// after a change of length.
Bytes Crafted(Bytes profile, std::initializer_list<std::pair<size_t, Bytes>> values) {
  for (const auto& [position, value] : values) std::ranges::copy(value, profile.begin() + position);
  uint32_t crc = 0;
  BootServices().CalculateCrc32(profile.data() + 4, profile.size() - 4, &crc);
  StoreAt(profile, 0, crc);
  return profile;
}

// A byte of "Setup" that no question holds.
size_t UnheldSetupByte() {
  // A control wider than one byte marks all of its bytes, and at() throws if one reached past the
  // variable. At least one byte must stay unmarked, as the result would otherwise be kSize, which
  // in a profile is the first byte of the next variable.
  std::vector<bool> held(setup_forms::SetupBytes::kSize);
  ForEachControl([&](const ControlRecord& control) {
    if (control.variable_index != VariableIndex::Setup) return;
    for (size_t i = 0; i < control.value_width; ++i) held.at(control.value_offset + i) = true;
  });
  return static_cast<size_t>(std::ranges::find(held, false) - held.begin());
}

// Its CRC is right, and yet a value that no question allows, or one that this session may not
// change, refuses all of the file. A byte that no question holds refuses nothing, and keeps what
// the firmware put there.
TEST_F(FlashTest, AProfileIsCheckedAsTheUsersOwnChangesAreAndRefusedWhole) {
  using setup_forms::SetupBytes;
  OpenTool(u"User Profile");
  SaveAs(u"saved");
  Enter();
  const Bytes saved = *drive.Contents(u"\\saved.CMO");
  // A change that every file below makes as well, in another variable.
  const std::pair<size_t, Bytes> lighting_off{
      ProfileOffset(2, setup_forms::SetupLedDataBytes::kLightingMode.offset), Bytes{0}};
  constexpr std::u16string_view kDamaged = u"(File has been damaged)";
  constexpr std::u16string_view kAdministrators = u"only the administrator may change";
  // Numbers are stored low byte first. 0x37, 0xFF is 0xFF37, or -201 as a signed number, one step
  // below the 0xFF38 (-200) that the accepted file uses; 0xFF, 0x7F is 32767. The last entry holds
  // a permitted value and is refused only because of the access level of the session.
  const std::tuple<const char16_t*, std::pair<size_t, Bytes>, std::u16string_view> kRefused[] = {
      {u"volts",
       {ProfileOffset(0, SetupBytes::kCoreVoltageOffset.offset), Bytes{0xFF, 0x7F}},
       kDamaged},
      {u"under",
       {ProfileOffset(0, SetupBytes::kCoreVoltageOffset.offset), Bytes{0x37, 0xFF}},
       kDamaged},
      {u"clock", {ProfileOffset(0, SetupBytes::kBaseClock.offset), Bytes{250}}, kDamaged},
      {u"choice",
       {ProfileOffset(1, setup_forms::DuvoBytes::kCpuFanControl.offset), Bytes{4}},
       kDamaged},
      {u"greyed", {ProfileOffset(0, SetupBytes::kNoExecute.offset), Bytes{0}}, kAdministrators},
  };
  for (const auto& [name, value, message] : kRefused) {
    // The lighting change is valid by itself. If a refused file were applied in part, it would
    // show up in the comparison of the whole cache.
    drive.AddFile(Format(u"\\%s.CMO", name), Crafted(saved, {value, lighting_off}));
  }
  const size_t unheld = UnheldSetupByte();
  drive.AddFile(u"\\unheld.CMO", Crafted(saved, {{ProfileOffset(0, unheld), Bytes{0x5A}}}));
  drive.AddFile(u"\\fine.CMO",
                Crafted(saved, {lighting_off,
                                {ProfileOffset(0, SetupBytes::kCoreVoltageOffset.offset),
                                 Bytes{0x38, 0xFF}}}));
  Key(efi::kScanEsc);
  Click(u"Yes");
  // Taken after all the files are written and before any is loaded, so that each refusal can be
  // compared with the same untouched state.
  const ValueCache before = Values().current;

  // Lowered only now, since the saving above needs nothing of it, and before the page is opened
  // again for loading.
  Engine().access_level = AccessLevel::User;
  Activate(u"User Profile");
  const auto load = [&](const std::u16string& name, std::u16string_view message) {
    Click(name);
    Click(u"Yes");
    EXPECT_TRUE(Shows(message)) << Narrow(name);
    if (message == kAdministrators) SavePng("profile_of_the_administrator");
    Enter();
  };
  for (const auto& [name, value, message] : kRefused) {
    load(name, message);
    EXPECT_TRUE(Values().current == before) << Narrow(name);
  }
  load(u"unheld", u"BIOS settings loaded successfully!");
  // The file loads, but its 0x5A must not reach the cache. It leaves out the lighting change, so
  // the cache has to be equal in full.
  EXPECT_TRUE(Values().current == before);
  load(u"fine", u"BIOS settings loaded successfully!");
  EXPECT_EQ(*GetQuestionNumber(VariableIndex::Setup, SetupBytes::kCoreVoltageOffset.offset,
                               SetupBytes::kCoreVoltageOffset.size),
            0xFF38u);

  // The administrator may switch No-Execute off.
  Engine().access_level = AccessLevel::Full;
  // This is the same file that was refused above; nothing but the access level has changed.
  load(u"greyed", u"BIOS settings loaded successfully!");
  EXPECT_EQ(*GetQuestionNumber(VariableIndex::Setup, SetupBytes::kNoExecute.offset,
                               SetupBytes::kNoExecute.size),
            0u);
}

// The view can be written, so a test can change a cached value as the firmware would, without
// going through a question and its checks.
MutableByteView Cached(std::u16string_view name) {
  return FindVariableByName(name, kSetupGuid);
}

// What the firmware keeps itself changes after the save: the state of the compatibility module,
// the option ROM policy that the network needs, the drive that a fan keeps at full speed. The
// profile loads all the same, its settings come back, and what the firmware keeps stays; the fan
// page's own choice comes back as well, held to what the page may choose.
TEST_F(FlashTest, AProfileSavedHereLoadsWhateverTheFirmwareHasKeptSince) {
  using setup_forms::DuvoBytes;
  using setup_forms::SetupBytes;
  OpenTool(u"User Profile");
  SaveAs(u"saved");
  Enter();
  const Bytes saved = *drive.Contents(u"\\saved.CMO");
  const size_t drive_byte = FanSettings::OffsetOf(1) + offsetof(FanSettings, full_speed_drive);
  // Inside this lambda, drive is the setting of the fan and hides the fixture's volume of the same
  // name.
  const auto fan_drive = [&](FanControl drive) {
    return Crafted(saved, {{ProfileOffset(1, drive_byte), Bytes{static_cast<uint8_t>(drive)}}});
  };
  drive.AddFile(u"\\dc.CMO", fan_drive(FanControl::Dc));
  drive.AddFile(u"\\detect.CMO", fan_drive(FanControl::Detect));
  Key(efi::kScanEsc);
  Click(u"Yes");

  const ValueCache before = Values().current;
  // The exclusive or makes the byte differ from the saved one whatever that was, where a fixed
  // value might happen to equal it.
  Cached(SetupBytes::kName)[SetupBytes::kCsmState.offset] ^= 3;
  Cached(SetupBytes::kName)[SetupBytes::kNetworkRomPolicy.offset] = 6;
  Cached(SetupBytes::kName)[SetupBytes::kStartMode.offset] ^= 1;
  Cached(DuvoBytes::kName)[drive_byte] = static_cast<uint8_t>(FanControl::Pwm);
  const ValueCache changed = Values().current;

  Activate(u"User Profile");
  const auto load = [&](const std::u16string& name, std::u16string_view message) {
    Click(name);
    Click(u"Yes");
    EXPECT_TRUE(Shows(message)) << Narrow(name);
    Enter();
  };
  // The refused choice is tried first, while all four changes are still in place, so the
  // comparison shows that none of them was touched.
  load(u"detect", u"(File has been damaged)");
  EXPECT_TRUE(Values().current == changed);
  load(u"saved", u"BIOS settings loaded successfully!");
  const auto setup = Cached(SetupBytes::kName);
  EXPECT_EQ(setup[SetupBytes::kStartMode.offset], before[0][SetupBytes::kStartMode.offset]);
  EXPECT_EQ(setup[SetupBytes::kCsmState.offset], changed[0][SetupBytes::kCsmState.offset]);
  EXPECT_EQ(setup[SetupBytes::kNetworkRomPolicy.offset], 6);
  // The saved profile holds 0 here, so the value that stood in for the firmware's is replaced,
  // unlike the two bytes checked above.
  EXPECT_EQ(Cached(DuvoBytes::kName)[drive_byte], 0);
  load(u"dc", u"BIOS settings loaded successfully!");
  EXPECT_EQ(Cached(DuvoBytes::kName)[drive_byte], static_cast<uint8_t>(FanControl::Dc));
}

// A profile carries which bytes its firmware's layout named. A setting that its firmware did not
// have keeps its current value; a profile of a firmware that kept no such record brings every byte.
TEST_F(FlashTest, AProfileLeavesTheSettingsThatItsFirmwareDidNotHave) {
  using setup_forms::SetupBytes;
  OpenTool(u"User Profile");
  SaveAs(u"saved");
  Enter();
  const Bytes saved = *drive.Contents(u"\\saved.CMO");
  const size_t wake = SetupBytes::kWakeOnLan.offset;
  const auto [record_byte, bit] = ProfileRecordBit(0, wake);
  // If the bit were already clear, the "older" file below would be no different from the saved
  // profile and would prove nothing.
  ASSERT_NE(saved.at(record_byte) & bit, 0);
  const std::pair<size_t, Bytes> wake_on{ProfileOffset(0, wake), Bytes{1}};
  drive.AddFile(
      u"\\older.CMO",
      Crafted(saved,
              {wake_on, {record_byte, Bytes{static_cast<uint8_t>(saved[record_byte] & ~bit)}}}));
  Bytes unrecorded = Crafted(saved, {wake_on});
  // Cuts the profile right after the last variable, so that no record is left. The length has
  // changed, so the CRC is renewed in the next line.
  unrecorded.resize(ProfileOffset(std::size(kProfileVariableSizes), 0));
  drive.AddFile(u"\\unrecorded.CMO", Crafted(unrecorded, {}));
  // One byte too few here and one too many below, both with a correct CRC, so that only the length
  // can be the reason for refusal.
  Bytes cut = Crafted(saved, {wake_on});
  cut.pop_back();
  drive.AddFile(u"\\cut.CMO", Crafted(cut, {}));
  Bytes longer = Crafted(saved, {wake_on});
  longer.push_back(0);
  drive.AddFile(u"\\longer.CMO", Crafted(longer, {}));
  Key(efi::kScanEsc);
  Click(u"Yes");
  // The files all carry a 1 for this byte. It must be 0 now, or a value brought in could not be
  // told from one left alone.
  ASSERT_EQ(Cached(SetupBytes::kName)[wake], 0);

  Activate(u"User Profile");
  // The order matters: the last file is the only one that changes the byte, and the three before
  // it expect to find 0 still there.
  for (const auto& [name, message, wake_after] :
       {std::tuple{u"cut", u"(File has been damaged)", 0},
        std::tuple{u"longer", u"(File has been damaged)", 0},
        std::tuple{u"older", u"BIOS settings loaded successfully!", 0},
        std::tuple{u"unrecorded", u"BIOS settings loaded successfully!", 1}}) {
    Click(name);
    Click(u"Yes");
    EXPECT_TRUE(Shows(message)) << Narrow(name);
    Enter();
    EXPECT_EQ(Cached(SetupBytes::kName)[wake], wake_after) << Narrow(name);
  }
}

TEST_F(FlashTest, ExportsTheVisibleSettingsAsText) {
  OpenTool(u"User Profile");
  // With the left control key held, F2 writes the settings as text to a file with "_setting.txt"
  // after the typed name, instead of a profile.
  SaveAs(u"A", efi::kShiftStateValid | efi::kLeftControl);
  ASSERT_TRUE(drive.Contents(u"\\A_setting.txt"));
  const std::u16string text = Ucs2FromBytes(*drive.Contents(u"\\A_setting.txt"));
  // The text starts with a byte order mark and goes straight on to a bracketed heading.
  EXPECT_TRUE(text.starts_with(u"\uFEFF["));
  EXPECT_NE(text.find(u"\r\nLaunch CSM [Disabled]\r\n"), text.npos);
  EXPECT_EQ(text.find(u"Boot Device Control"), text.npos);
}

TEST_F(FlashTest, AnExportWithNothingToExportWritesNothingAndIsNoFailure) {
  StartSetup();
  // As though every form were shown under another one: none of them is exported.
  for (PageRecord& page : Model().pages) page.flags |= PageRecord::kAttached;
  // The callback returns 0 for success without setting a size or a buffer. The export must come to
  // nothing because no page is left for it, and the page must stay open without an error.
  Post(
      [] { RunProfileScreen([](ProfileMode, uint64_t*, void**) EFIAPI -> int64_t { return 0; }); });
  SaveAs(u"A", efi::kShiftStateValid | efi::kLeftControl);
  EXPECT_FALSE(Shows(u"failed"));
  EXPECT_FALSE(drive.Contents(u"\\A_setting.txt"));
  EXPECT_TRUE(Shows(u"Zelm User Profile"));
}

TEST_F(FlashTest, AFailedSaveLeavesTheOlderProfile) {
  const Bytes older = {1, 2, 3};
  drive.AddFile(u"\\A.CMO", older);
  StartSetup();
  // The callback reports success but supplies no data, so there is no profile to write, and the
  // file of the same name must keep its three bytes.
  Post(
      [] { RunProfileScreen([](ProfileMode, uint64_t*, void**) EFIAPI -> int64_t { return 0; }); });
  SaveAs(u"A");
  EXPECT_FALSE(Shows(u"successfully"));
  EXPECT_EQ(*drive.Contents(u"\\A.CMO"), older);
}

// The user asked to replace the older file: where the new one does not fit beside it, it takes
// the older one's room, and only where even that is too small is the drive said to be full.
TEST_F(FlashTest, ASaveOverAnOlderProfileOnAFullDriveTakesItsRoom) {
  // One older file is larger than a profile and the other far smaller. With no free space, only
  // the first can give up enough room.
  const Bytes roomy(4096, 0xA5);
  const Bytes small(10, 0x5A);
  drive.AddFile(u"\\roomy.CMO", roomy);
  drive.AddFile(u"\\small.CMO", small);
  drive.free_space = 0;
  OpenTool(u"User Profile");
  SaveAs(u"roomy");
  EXPECT_TRUE(Shows(u"BIOS settings saved successfully!"));
  Enter();
  const Bytes profile = *drive.Contents(u"\\roomy.CMO");
  EXPECT_EQ(profile.size(), ProfileRecordBit(std::size(kProfileVariableSizes), 0).first);
  // The 4096 bytes of the older file were released and the profile was taken out of them. Any
  // leftover second copy would make this number smaller.
  EXPECT_EQ(drive.free_space, roomy.size() - profile.size());

  // The save before left some space free, which has to be taken away again for the second case.
  drive.free_space = 0;
  SaveAs(u"small");
  EXPECT_TRUE(Shows(u"USB flash drive is out of resources."));
  Enter();
  EXPECT_EQ(*drive.Contents(u"\\small.CMO"), small);
  // Two files at the end mean that no partly written or temporary one was left on the drive.
  EXPECT_EQ(drive.FilePaths().size(), 2u);
}

// As a stick that fills up, or is pulled, while the profile is written.
TEST_F(FlashTest, ASaveCutShortLeavesTheOlderProfileWhole) {
  const Bytes older(10, 0xA5);
  drive.AddFile(u"\\A.CMO", older);
  // A file of the user's already has the name A.CMO.new. Neither the failed save nor the later
  // good one may overwrite it or remove it.
  drive.AddFile(u"\\A.CMO.new", older);
  // A file cannot grow past 100 bytes, which is less than a profile needs, so the write breaks off
  // partway although saving had begun.
  drive.largest_file = 100;
  OpenTool(u"User Profile");
  SaveAs(u"A");
  EXPECT_TRUE(Shows(u"Zelm User Profile failed to save the profile."));
  Enter();
  EXPECT_EQ(*drive.Contents(u"\\A.CMO"), older);
  EXPECT_EQ(*drive.Contents(u"\\A.CMO.new"), older);
  EXPECT_EQ(drive.FilePaths().size(), 2u);

  drive.largest_file = SIZE_MAX;
  // The lower-case name must find A.CMO: the file count stays at two and the older file is the one
  // that has grown.
  SaveAs(u"a");
  EXPECT_TRUE(Shows(u"BIOS settings saved successfully!"));
  EXPECT_GT(drive.Contents(u"\\A.CMO")->size(), 100u);
  EXPECT_EQ(drive.FilePaths().size(), 2u);
}

}  // namespace
