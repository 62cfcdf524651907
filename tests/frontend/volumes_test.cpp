/*
 * Checks how volumes are found, labelled and opened, from the scan through path parsing to reading
 * files and listing directories. The tests take a VolumeList from ScanVolumes and pass it to the
 * other functions, so the fake volumes must be in place before the scan. A path picks its volume
 * by the number after "fs".
 */
#include "frontend/dialogs/volumes.h"

#include <gtest/gtest.h>

#include "tests/fakes/fake_firmware.h"
#include "tests/fakes/fake_volume.h"

namespace {

using Names = std::vector<std::u16string>;

TEST(VolumesTest, UsbLabelsCountUsbDrivesWhileNamesCountAllVolumes) {
  FakeFirmware firmware;
  EXPECT_TRUE(ScanVolumes().all.empty());
  const Bytes node_data(20);
  FakeVolume disk(SataDrivePath());
  FakeVolume optical(UsbDrivePath(1).Append(efi::NodeKind::CdRom, node_data));
  FakeVolume stick(UsbDrivePath(2));
  // The 1000 bytes beyond 8 GiB vanish in the label, which reads 8192 MB.
  stick.size = (uint64_t{8} << 30) + 1000;

  const VolumeList volumes = ScanVolumes();
  EXPECT_EQ(VolumeLabels(volumes.all),
            (Names{u"fs0:\\ [64 MB]", u"fs1:\\ [64 MB]", u"fs2:\\ [8192 MB]"}));
  // The USB label counts from zero among USB drives, with the optical one left out, while the name
  // stays fs2.
  ASSERT_EQ(VolumeLabels(volumes.usb), Names{u"fs0:\\ [USB 8192 MB]"});
  EXPECT_EQ(volumes.usb[0].name, u"fs2:\\");
  EXPECT_EQ(stick.open_files, 0u);
}

TEST(VolumesTest, ParsesTheVolumeName) {
  // Missing digits mean 0, a number too large for 64 bits becomes UINT64_MAX, and a path without a
  // colon has no index.
  const std::pair<std::u16string_view, std::optional<uint64_t>> kCases[] = {
      {u"fs12:\\a", 12},
      {u"fs:\\", 0},
      {u"fs 3x:", 3},
      {u"fs18446744073709551616:\\", UINT64_MAX},
      {u"fs1\\a", std::nullopt}};
  for (const auto& [path, index] : kCases) EXPECT_EQ(ParseVolumeIndex(path), index);
}

TEST(VolumesTest, OpensOnlyWholePathsOnVolumesThatAreThere) {
  FakeFirmware firmware;
  FakeVolume first;
  FakeVolume second(UsbDrivePath(1));
  second.AddFile(u"dir\\a.bin", Bytes{1, 2, 3});
  const VolumeList volumes = ScanVolumes();

  EXPECT_EQ(OpenVolumeFile(volumes, u"fs1:\\dir\\a.bin").value().ReadAll(3).value().size(), 3u);
  for (const auto* path : {u"fs0:\\dir\\a.bin", u"fs9:\\", u"fs1:dir", u"\\dir\\a.bin", u""}) {
    EXPECT_FALSE(OpenVolumeFile(volumes, path));
  }
  EXPECT_EQ(first.open_files + second.open_files, 0u);
  // The list is now out of date, and opening has to fail instead of using the volume that has
  // gone.
  second.Eject();
  EXPECT_FALSE(OpenVolumeFile(volumes, u"fs1:\\"));
}

TEST(VolumesTest, ListsDirectoriesAndTheFilesThatMatchAFilter) {
  FakeFirmware firmware;
  FakeVolume stick;
  for (const auto* path : {u"d\\a.CMO", u"d\\b.CMO.txt", u"d\\c.cmo", u"d\\e.cap", u"d\\sub\\f"}) {
    stick.AddFile(path, Bytes(5));
  }
  const VolumeList volumes = ScanVolumes();

  // The filter heeds case and matches inside a name: "b.CMO.txt" passes and "c.cmo" does not.
  // Directories are listed whatever the filter.
  const DirectoryListing listing = ListDirectory(volumes, u"fs0:\\d", {u".CMO", u".cap"}).value();
  Names names;
  for (const FileEntry& entry : listing) {
    names.push_back(entry.name);
    EXPECT_EQ(entry.size, entry.IsDirectory() ? 0u : 5u);
  }
  EXPECT_EQ(names, (Names{u"..", u"a.CMO", u"b.CMO.txt", u"e.cap", u"sub"}));
  EXPECT_FALSE(ListDirectory(volumes, u"fs0:\\d\\a.CMO", {u""}));
}

}  // namespace
