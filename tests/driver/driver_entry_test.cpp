// The whole driver, from its entry on.

#include "driver/build_settings.h"
#include "engine/base/post_protocol.h"
#include "engine/base/setup_data.h"
#include "platform/base/protocols.h"
#include "platform/protocols/boot_logo_status.h"
#include "platform/protocols/console_control.h"
#include "platform/protocols/setup_key_status.h"
#include "tests/fakes/host_files.h"
#include "tests/fixtures/engine/engine_fixture.h"

namespace {

constexpr Guid kEngineProtocols[] = {PostScreenProtocol::kGuid, efi::FormBrowser2::kGuid,
                                     BootLogoStatusProtocol::kGuid, SetupKeyStatusProtocol::kGuid};

class DriverEntry : public EngineTest {
 protected:
  DriverEntry() {
    firmware.hii.Remove(Engine().engine_hii_handle);
    ResetEngineState();
    firmware.AttachDriverStrings();
    GiveSetupData(setup_data);
  }

  void GiveSetupData(ByteView image) {
    firmware.firmware_volume.RemoveFile(kFakeImageFile);
    Bytes section = ToVector(BytesOf(kSetupDataSectionGuid));
    AppendBytes(section, image);
    firmware.firmware_volume.AddSection(kFakeImageFile, efi::SectionType::FreeformSubtypeGuid,
                                        section);
  }

  void ExpectNothingLeftBehind() {
    for (const Guid& protocol : kEngineProtocols) EXPECT_FALSE(IsProtocolInstalled(protocol));
    EXPECT_EQ(firmware.events.OpenCount(), events_before);
  }

  const size_t events_before = firmware.events.OpenCount();
  const Bytes setup_data = ReadBuiltFile("generated/forms/setup_forms.data");
};

TEST_F(DriverEntry, ReplacesTheFormBrowserAndStartsOnConsolesThatExistAlready) {
  const efi::FormBrowser2 other_browser{};
  const ConsoleControlProtocol control{
      .SetMode = [](ConsoleControlProtocol*, ConsoleControlProtocol::Mode)
                     EFIAPI { return Status::Success; }};
  firmware.handles.Add(other_browser);
  firmware.handles.Add(control);
  ASSERT_EQ(EngineEntry(BuildSettings()), Status::Success);
  for (const Guid& protocol : kEngineProtocols) EXPECT_EQ(LocateHandles(protocol).size(), 1U);
  EXPECT_NE(LocateProtocol<efi::FormBrowser2>(), &other_browser);
  EXPECT_EQ(Engine().post_status, PostStatus::TextScreen);

  firmware.keyboard.PushKey(efi::kScanF8);
  firmware.events.Advance(Milliseconds(500));
  EXPECT_TRUE(firmware.text.Shows(u"Entering Boot Menu..."));
}

TEST_F(DriverEntry, FailsWithoutItsSetupData) {
  firmware.firmware_volume.RemoveFile(kFakeImageFile);
  EXPECT_TRUE(IsError(EngineEntry(BuildSettings())));
  ExpectNothingLeftBehind();
}

// The pages are read only when setup first needs them, by when the firmware's own browser would be
// gone. A corrupt image stops the entry instead, and the firmware keeps its browser.
TEST_F(DriverEntry, FailsAndLeavesTheFirmwaresBrowserWhenItsSetupDataIsCorrupt) {
  constexpr size_t kPageListField = 44;
  constexpr size_t kControlAreaField = 48;
  const efi::FormBrowser2 firmware_browser{};
  firmware.handles.Add(firmware_browser);
  const auto changed = [&](auto change) {
    Bytes image = setup_data;
    change(image);
    return image;
  };
  const auto flip = [&](size_t field, size_t offset) {
    return changed(
        [=](Bytes& image) { image.at(*LoadAt<uint32_t>(image, field) + offset) ^= 0x80; });
  };
  const struct {
    const char* what;
    Bytes image;
  } cases[] = {
      {"the page count", flip(kPageListField, 1)},
      {"a control's variable index", flip(kControlAreaField, 64 + 8)},
      {"the last byte cut off", changed([](Bytes& image) { image.pop_back(); })},
      {"a byte more", changed([](Bytes& image) { image.push_back(0); })},
      {"shorter than its seal", changed([](Bytes& image) { image.resize(2); })},
  };
  for (const auto& [what, image] : cases) {
    SCOPED_TRACE(what);
    GiveSetupData(image);
    EXPECT_EQ(EngineEntry(BuildSettings()), Status::VolumeCorrupted);
    EXPECT_EQ(LocateHandles(efi::FormBrowser2::kGuid).size(), 1u);
    EXPECT_EQ(LocateProtocol<efi::FormBrowser2>(), &firmware_browser);
    EXPECT_FALSE(IsProtocolInstalled(PostScreenProtocol::kGuid));
  }
}

TEST_F(DriverEntry, FailsWhenItsProtocolCannotBeInstalled) {
  firmware.handles.on_install = [](const Guid& protocol) {
    return protocol == PostScreenProtocol::kGuid ? Status::OutOfResources : Status::Success;
  };
  EXPECT_EQ(EngineEntry(BuildSettings()), Status::OutOfResources);
  ExpectNothingLeftBehind();
}

TEST_F(DriverEntry, FailsWhenItCannotWatchTheConsoles) {
  BootServices().RegisterProtocolNotify = [](const Guid*, efi::Event, void**)
                                              EFIAPI { return Status::OutOfResources; };
  EXPECT_EQ(EngineEntry(BuildSettings()), Status::OutOfResources);
  ExpectNothingLeftBehind();
}

}  // namespace
