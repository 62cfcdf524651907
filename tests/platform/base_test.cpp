#include <gtest/gtest.h>

#include "platform/base/byte_reader.h"
#include "platform/base/calendar.h"
#include "platform/base/device_path.h"
#include "platform/base/file.h"
#include "platform/base/ref.h"
#include "platform/base/variables.h"
#include "tests/fakes/fake_firmware.h"
#include "tests/fakes/fake_volume.h"

TEST(ByteReader, AReadPastTheEndFailsForGood) {
  const Bytes bytes = {1, 2, 3, 4, 'A', 0, 'B'};
  ByteReader in(bytes);
  EXPECT_EQ(in.U16(), 0x0201);
  EXPECT_EQ(in.BigU16(), 0x0304);
  EXPECT_TRUE(in.Ok());
  EXPECT_EQ(in.Ucs2UntilNul(), u"");
  in.Seek(0);
  EXPECT_EQ(in.U8(), 0);
  EXPECT_FALSE(in.Ok());
  EXPECT_TRUE(ByteReader(bytes).Bytes(SIZE_MAX).empty());
}

TEST(DevicePath, RefusesNodesThatLieAboutTheirLength) {
  const Bytes cases[] = {{},
                         {1, 1, 6, 0, 0, 2},
                         {1, 1, 0, 0, 0x7F, 0xFF, 4, 0},
                         {1, 1, 9, 0, 0x7F, 0xFF, 4, 0},
                         {0x7F, 0xFF, 3, 0}};
  for (const Bytes& bytes : cases) EXPECT_FALSE(DevicePath::Parse(bytes));
  const auto path = DevicePath::Parse(Bytes{1, 1, 6, 0, 0, 2, 0x7F, 0xFF, 4, 0, 0xEE});
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, DevicePath().Append(efi::NodeKind::Pci, Bytes{0, 2}));
}

TEST(DevicePath, LocatesTheVolumeOfAFile) {
  FakeFirmware firmware;
  FakeVolume other(UsbDrivePath(0));
  FakeVolume volume(UsbDrivePath(1));
  const auto found = LocateDevice(efi::SimpleFileSystem::kGuid, UsbDrivePath(1).AppendFile(u"\\a"));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->handle, volume.handle);
  EXPECT_EQ(found->remaining, DevicePath().AppendFile(u"\\a"));
}

TEST(VolumeFile, ReplacingLeavesExactlyTheNewBytesOrFails) {
  FakeFirmware firmware;
  FakeVolume volume;
  volume.AddFile(u"dir\\old", Bytes(100, 1));
  {
    const auto file = VolumeFile::OpenRoot(volume.handle)->Open(u"DIR\\old", VolumeFile::kCreate);
    EXPECT_EQ(file->ReplaceContents(Bytes{7, 8}), Status::Success);
    EXPECT_EQ(ToVector(*file->ReadAll(2)), (Bytes{7, 8}));
    EXPECT_FALSE(file->ReadAll(1));
    volume.largest_file = 3;
    EXPECT_TRUE(IsError(file->ReplaceContents(Bytes(4))));
    EXPECT_EQ(VolumeFile::OpenRoot(volume.handle)->Open(u"dir")->Entries().back().name, u"old");
  }
  EXPECT_EQ(volume.open_files, 0u);
}

TEST(Variables, ListsNamesOfAnyLength) {
  FakeFirmware firmware;
  const std::u16string long_name(300, u'x');
  firmware.variables.Set(u"A", efi::kGlobalVariableGuid, {1});
  firmware.variables.Set(long_name, Guid{1}, {2});
  const auto names = ListVariables();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(ReadVariableCopy(names[1].name, names[1].vendor), Bytes{2});
  EXPECT_FALSE(ReadVariableAs<uint16_t>(long_name, Guid{1}));
}

TEST(Calendar, Weekdays) {
  EXPECT_EQ(GetDayOfWeek({2000, 1, 1}), 6);
  EXPECT_EQ(GetDayOfWeek({2024, 2, 29}), 4);
  EXPECT_EQ(GetDayOfWeek({2024, 3, 1}), 5);
  EXPECT_EQ(GetDayOfWeek({1900, 1, 1}), 1);
  EXPECT_GE(GetDayOfWeek({0, 0, 0}), 0);
}

TEST(Ref, WeakPointersTurnNullAndADestructorMayTakeAGuard) {
  struct Object : RefCounted {
    ~Object() override {
      const Ref<Object> guard(this);
      EXPECT_FALSE(self);
    }
    Weak<Object> self{this};
  };
  Ref<Object> first = MakeRef<Object>();
  const Weak<Object> weak = first;
  Ref<Object> second = weak.Lock();
  first = nullptr;
  EXPECT_TRUE(weak);
  second = nullptr;
  EXPECT_FALSE(weak);
}
