// Naming the drives that boot options are on, and booting from them.

#include "engine/boot/boot_devices.h"
#include "engine/boot/boot_hooks.h"
#include "engine/boot/boot_launch.h"
#include "engine/boot/drive_names.h"
#include "engine/strings/device_path_text.h"
#include "platform/base/events.h"
#include "platform/uefi/driver_model.h"
#include "platform/uefi/pci.h"
#include "platform/uefi/usb.h"
#include "tests/engine/boot/boot_fixture.h"
#include "tests/fakes/fake_volume.h"

namespace {

using efi::NodeKind;

DevicePath Partition(uint8_t signature) {
  Bytes node(38);
  node[0] = 1;
  node[20] = signature;
  node[36] = node[37] = 1;
  return DevicePath().Append(NodeKind::HardDrive, node);
}

// A SATA controller, its driver, and a disk of 1 GiB with one partition.
struct SataDisk {
  static inline uint32_t id;
  static inline uint32_t channel;
  static inline uint32_t drive;

  explicit SataDisk(uint8_t function, NodeKind link = NodeKind::Sata)
      : controller_path(DevicePath().Append(NodeKind::Pci, Bytes{function, 0})),
        path(DevicePath(controller_path).Append(link, Bytes(link == NodeKind::Atapi ? 4 : 6))) {
    FakeHandles& handles = Firmware().handles;
    const efi::Handle controller = handles.Add(pci, handles.AddPath(controller_path));
    handle = handles.Add(info, handles.Add(block_io, handles.AddPath(path)));
    volume.media.logical_partition = true;
    volume.media.removable_media = false;
    void* unused = nullptr;
    BootServices().OpenProtocol(controller, &efi::PciIo::kGuid, &unused, handles.Add(names), handle,
                                efi::kOpenByChildController);
  }

  DevicePath controller_path;
  DevicePath path;
  DevicePath partition_path = DevicePath(path).Append(Partition(1));
  FakeVolume volume{partition_path};
  efi::Handle handle;

  efi::BlockIoMedia media{.media_present = true, .block_size = 512, .last_block = (1 << 21) - 1};
  efi::BlockIo block_io{.media = &media};
  efi::PciIo pci{.ReadConfig = [](efi::PciIo*, efi::PciWidth, uint32_t, size_t, void* out) EFIAPI {
    *static_cast<uint32_t*>(out) = id;
    return Status::Success;
  }};
  efi::DiskInfo info{.WhichIde = [](efi::DiskInfo*, uint32_t* out, uint32_t* position) EFIAPI {
    *out = channel;
    *position = drive;
    return Status::Success;
  }};
  efi::ComponentName2 names{.GetControllerName = [](efi::ComponentName2*, efi::Handle, efi::Handle,
                                                    const char* language,
                                                    const char16_t** name) EFIAPI {
    *name = u"Model 7  ";
    return language == std::string_view("en") ? Status::Success : Status::Unsupported;
  }};
};

using Drives = BootTest;

TEST_F(Drives, OptionsAreNamedWithSizePortAndModel) {
  const SataDisk disk(1);
  SataDisk::id = 0x43B81022;
  SataDisk::channel = 2;
  AddOption(1, LoadOption{1, u"Full  ", disk.partition_path});
  AddOption(2, LoadOption{1, u"Short", Partition(1).AppendFile(u"\\a.efi")});
  AddOption(3, LoadOption{1, u"Gone", Partition(2)});
  DiscoverBootOptions();
  DecorateHardDiskOptionNames();
  EXPECT_EQ(FindBootOption(1)->description, u"Full (1024MB) ");
  EXPECT_EQ(FindBootOption(2)->description, u"Short (SATA6G_5: Model 7)");
  EXPECT_EQ(FindBootOption(3)->description, u"Gone (Drive not present)");

  SataDisk::channel = 8;
  EXPECT_EQ(DecorateDriveOptionName(Partition(1), u"OS"), u"OS (Model 7)");
}

TEST_F(Drives, TheBoardsPinsTellWhetherAChannelIsTheM2Slot) {
  const SataDisk disk(2);
  SataDisk::id = 0x79011022;
  SataDisk::channel = 3;
  EXPECT_EQ(DecorateDriveOptionName(Partition(1), u"OS"), u"OS (M.2: Model 7)");
  firmware.hardware.Set(RegisterSpace::Memory, 0xFED816D2, 1, 0x01);
  EXPECT_EQ(GetDrivePortNumber(disk.handle), 5);
  SataDisk::id = 0x12341022;
  EXPECT_EQ(GetDrivePortNumber(disk.handle), kUnknownPort);
}

TEST_F(Drives, IdeDisksAreNumberedByControllerChannelAndDrive) {
  constexpr uint8_t kFirst = 1;
  constexpr uint8_t kSecond = 5;
  const SataDisk first(kFirst, NodeKind::Atapi);
  const SataDisk second(kSecond, NodeKind::Atapi);
  struct Case {
    uint8_t function;
    uint32_t channel;
    uint32_t drive;
    uint16_t port;
  };
  const Case cases[] = {
      {kFirst, 0, 0, 0},  {kFirst, 1, 0, 1},  {kFirst, 0, 1, 2},
      {kFirst, 1, 1, 3},  {kSecond, 0, 0, 4}, {kSecond, 1, 0, 5},
      {kSecond, 0, 1, 7}, {kSecond, 1, 1, 0}, {kSecond, 2, 1, kUnknownPort},
  };
  for (const auto& [function, channel, drive, port] : cases) {
    SataDisk::channel = channel;
    SataDisk::drive = drive;
    const SataDisk& disk = function == kFirst ? first : second;
    EXPECT_EQ(GetDrivePortNumber(disk.handle), port) << int{function} << channel << drive;
  }
  SataDisk::drive = 0;
}

TEST_F(Drives, PathsHaveShortTexts) {
  DevicePath path;
  path.Append(NodeKind::Acpi, Bytes(8)).Append(NodeKind::Pci, Bytes{2, 0x1F});
  path.Append(NodeKind::Atapi, Bytes(4)).Append(Partition(1));
  EXPECT_EQ(DevicePathToShortText(path), u"PCI(1F|2)\\ATA(Pri,Ma)\\HD(Part1,Sig00000001)");
  EXPECT_EQ(DescribeDevicePath(path, true), u"SATA 0");
  path.Append(NodeKind::MacAddress, Bytes(33, 0xA5));
  EXPECT_EQ(DescribeDevicePath(path, true), u"Mac: a5a5a5a5a5a5");
}

class Launch : public BootTest {
 protected:
  Launch() {
    firmware.images.on_load = [](const DevicePath& path, ByteView) {
      return path.Find(NodeKind::FilePath) ? Status::Success : Status::NotFound;
    };
  }

  static DevicePath LoaderOn(DevicePath volume) { return volume.AppendFile(kRemovableMediaLoader); }
};

TEST_F(Launch, APartitionAloneStandsForItsStandardLoader) {
  const SataDisk disk(1);
  firmware.images.on_start = [](const FakeImages::Image& image) {
    EXPECT_EQ(CurrentTpl(), efi::Tpl::Application);
    EXPECT_EQ(Engine().post_status, PostStatus::Booting);
    EXPECT_EQ(image.info.load_options_size, 3U);
    return Status::Aborted;
  };
  const size_t events = firmware.events.OpenCount();
  const RaisedTpl callback(efi::Tpl::Callback);
  EXPECT_EQ(LaunchBootDevicePath(Partition(2), {}, false), Status::NotFound);
  EXPECT_FALSE(firmware.Reported(0x03051002));
  EXPECT_EQ(LaunchBootDevicePath(Partition(1), Bytes{1, 2, 3}, true), Status::Aborted);
  EXPECT_EQ(firmware.images.started, std::vector{LoaderOn(disk.partition_path)});
  EXPECT_TRUE(firmware.Reported(0x03051003));
  EXPECT_EQ(CurrentTpl(), efi::Tpl::Callback);
  EXPECT_EQ(Engine().post_status, PostStatus::Started);
  EXPECT_EQ(firmware.events.OpenCount(), events);
}

TEST_F(Launch, AUsbClassPathFindsTheDriveAndLeavesNoProbeLoaded) {
  const FakeVolume volume(UsbDrivePath(), /*with_block_io=*/false);
  const efi::UsbIo usb{
      .GetDeviceDescriptor = [](efi::UsbIo*, efi::UsbDeviceDescriptor* out) EFIAPI {
        *out = {.device_class = 8, .vendor_id = 0x1234, .product_id = 0x5678};
        return Status::Success;
      }};
  const efi::DiskIo disk_io{};
  const efi::Handle drive = firmware.handles.Add(usb, firmware.handles.Add(disk_io));
  void* unused = nullptr;
  BootServices().OpenProtocol(drive, &efi::DiskIo::kGuid, &unused, ImageHandle(), volume.handle,
                              efi::kOpenByChildController);
  const size_t loaded = firmware.images.LoadedCount();

  const std::tuple<NodeKind, Bytes, bool> cases[] = {
      {NodeKind::UsbClass, {0xFF, 0xFF, 0x78, 0x56, 8, 0xFF, 0xFF}, true},
      {NodeKind::UsbClass, {0xFF, 0xFF, 0x78, 0x56, 3, 0xFF, 0xFF}, false},
      {NodeKind::UsbWwid, {0, 0, 0x34, 0x12, 0x78, 0x56}, true},
      {NodeKind::UsbWwid, {0, 0, 0x34, 0x12, 0x78, 0x56, 'A', 0}, false},
  };
  for (const auto& [kind, node, found] : cases) {
    EXPECT_EQ(LaunchBootDevicePath(DevicePath().Append(kind, node), {}, true),
              found ? Status::Success : Status::NotFound);
    EXPECT_EQ(firmware.images.LoadedCount(), loaded + firmware.images.started.size());
  }
}

TEST_F(Launch, AnUntrustedLoaderIsExplainedOnceAndUnloaded) {
  firmware.images.on_load = [](const DevicePath&, ByteView) { return Status::SecurityViolation; };
  const FakeVolume volume;
  const size_t loaded = firmware.images.LoadedCount();
  EXPECT_EQ(LaunchBootDevicePath(LoaderOn(UsbDrivePath()), {}, true), Status::SecurityViolation);
  ASSERT_EQ(UpperLayers().boxes.size(), 1U);
  EXPECT_EQ(UpperLayers().boxes[0].title, u"Secure Boot Violation");
  EXPECT_TRUE(firmware.Reported(0x03051002));
  EXPECT_EQ(firmware.images.LoadedCount(), loaded);
}

TEST_F(Launch, AFileIsTriedOnEachVolumeUntilItSucceeds) {
  EXPECT_EQ(LaunchFilePath(kRemovableMediaLoader), Status::Unsupported);
  const FakeVolume volumes[] = {FakeVolume(UsbDrivePath(0)), FakeVolume(UsbDrivePath(1)),
                                FakeVolume(UsbDrivePath(2))};
  firmware.images.on_start = [](const FakeImages::Image& image) {
    return image.path.StartsWith(UsbDrivePath(0)) ? Status::Aborted : Status::Success;
  };
  EXPECT_EQ(LaunchFilePath(kRemovableMediaLoader), Status::Success);
  EXPECT_EQ(firmware.images.started,
            (std::vector{LoaderOn(UsbDrivePath(0)), LoaderOn(UsbDrivePath(1))}));
}

TEST_F(Launch, ARequestedLoaderRunsOnlyFromFixedDisks) {
  const OsLoaderRequestProtocol platform{.IsRequestAllowed = []() EFIAPI { return true; },
                                         .GetRequest =
                                             [](OsLoaderRequestProtocol::Request* request) EFIAPI {
                                               request->requested = 1;
                                               std::ranges::fill(request->folder, u'x');
                                             }};
  firmware.handles.Add(platform);
  const std::u16string file = u"EFI\\" + std::u16string(99, u'x') + u"\\Boot\\bootmgfw.efi";
  SataDisk disk(1);
  FakeVolume removable(UsbDrivePath(0));
  removable.media.removable_media = true;
  FakeVolume no_block_io(UsbDrivePath(1), false);
  for (FakeVolume* volume : {&disk.volume, &removable, &no_block_io})
    volume->AddFile(file, Bytes{1});
  LaunchOsLoaderOnRequest();
  EXPECT_EQ(firmware.images.started, std::vector{disk.partition_path.AppendFile(file)});
}

TEST_F(Launch, AShellThatStartsFromTheImageGetsAPlainTextScreen) {
  constexpr Guid kShells[] = {"6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid,
                              "47C7B223-C42A-11D2-8E57-00A0C969723B"_guid};
  static const uint8_t shell = 0;
  firmware.text.sizes.push_back({128, 40});
  const FakeVolume volume(UsbDrivePath(0));
  firmware.images.on_start = [&](const FakeImages::Image&) {
    firmware.handles.Add(kShells[0], &shell);
    return Status::Success;
  };
  const size_t events = firmware.events.OpenCount();
  EXPECT_EQ(LaunchFilePath(kRemovableMediaLoader), Status::Success);
  EXPECT_EQ(firmware.text.CurrentSize().columns, 128U);
  EXPECT_TRUE(firmware.text.mode->cursor_visible);
  EXPECT_EQ(firmware.events.OpenCount(), events);

  // Once the image has returned, nothing watches for a shell any more.
  firmware.text.SetMode(&firmware.text, 2);
  firmware.handles.Add(kShells[1], &shell);
  EXPECT_EQ(firmware.text.CurrentSize().columns, 100U);
}

}  // namespace
