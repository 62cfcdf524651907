/*
 * Runs the base layer's parsers, path and variable functions, file replacement, reference counts
 * and block cache on bytes and volumes built in memory. The functions under test take no firmware
 * argument, so a test that needs firmware declares a FakeFirmware first, before any FakeVolume,
 * and the calls find it on their own. The block cache tests share ChunkStore instead, whose static
 * state outlives a test: each of them clears the chunks at its start, and one that sets the
 * exhausted flag resets it after use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <tuple>

#include "platform/base/block_cache.h"
#include "platform/base/byte_reader.h"
#include "platform/base/calendar.h"
#include "platform/base/device_path.h"
#include "platform/base/file.h"
#include "platform/base/firmware_files.h"
#include "platform/base/format.h"
#include "platform/base/load_option.h"
#include "platform/base/ref.h"
#include "platform/base/text.h"
#include "platform/base/variables.h"
#include "tests/fakes/fake_firmware.h"
#include "tests/fakes/fake_firmware_volume.h"
#include "tests/fakes/fake_volume.h"

TEST(ByteReader, AReadPastTheEndFailsForGood) {
  const Bytes bytes = {1, 2, 3, 4, 'A', 0, 'B'};
  ByteReader in(bytes);
  EXPECT_EQ(in.U16(), 0x0201);
  EXPECT_EQ(in.BigU16(), 0x0304);
  EXPECT_TRUE(in.Ok());
  // The bytes 'A' and 0 make one character, but the lone 'B' after them is half of one, so no NUL
  // is found: the result is empty rather than "A", and the reader has failed.
  EXPECT_EQ(in.Ucs2UntilNul(), u"");
  in.Seek(0);
  // Going back to the start does not clear the failure, so this gives 0 and not the 1 stored
  // there.
  EXPECT_EQ(in.U8(), 0);
  EXPECT_FALSE(in.Ok());
  EXPECT_TRUE(ByteReader(bytes).Bytes(SIZE_MAX).empty());
}

TEST(DevicePath, RefusesNodesThatLieAboutTheirLength) {
  // A node is a type, a subtype and a 16-bit length that counts these 4 bytes too. In turn:
  // nothing at all, no end node, a length of 0 that would never advance, a length of 9 where 8
  // bytes are left, and an end node shorter than its header.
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

TEST(DevicePath, AFirmwarePathEndsAtItsEndNodeOrIsRefused) {
  const auto from_firmware = [](const Bytes& bytes) {
    return DevicePath::FromFirmware(reinterpret_cast<const efi::DevicePathNode*>(bytes.data()));
  };
  const Bytes path = {1, 1, 6, 0, 0, 2, 0x7F, 0xFF, 4, 0, 0xEE};
  EXPECT_EQ(from_firmware(path), DevicePath::Parse(path));
  // A node shorter than its own header would lead the walk out of the path.
  EXPECT_FALSE(from_firmware({1, 1, 2, 0, 0x7F, 0xFF, 4, 0}));
  // Nor may a path that never ends: the walk gives up after 64 KiB.
  Bytes endless(0x10000 + 8);
  // The bytes 01 01 04 00, a node of nothing but its header. The 8 bytes beyond 64 KiB are two
  // more such nodes, so the walk can reach its limit without leaving the buffer.
  for (size_t node = 0; node < endless.size(); node += 4) StoreAt(endless, node, 0x00040101u);
  EXPECT_FALSE(from_firmware(endless));
}

TEST(LoadOption, RefusesPathsThatDoNotParse) {
  const LoadOption option{.attributes = LoadOption::kActive,
                          .description = u"Disk",
                          .path = DevicePath().Append(efi::NodeKind::Pci, Bytes{0, 2}),
                          .optional_data = {9, 9}};
  Bytes bytes = SerializeLoadOption(option);
  const auto parsed = ParseLoadOption(bytes);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(SerializeLoadOption(*parsed), bytes);
  // The end node's length, after the attributes, the size, "Disk" and its NUL, and the PCI node.
  bytes[4 + 2 + 10 + 6 + 2] = 3;
  EXPECT_FALSE(ParseLoadOption(bytes));
}

TEST(DevicePath, LocatesTheVolumeOfAFile) {
  FakeFirmware firmware;
  // This volume is there so that taking whichever comes first would give the wrong handle.
  FakeVolume other(UsbDrivePath(0));
  FakeVolume volume(UsbDrivePath(1));
  const auto found = LocateDevice(efi::SimpleFileSystem::kGuid, UsbDrivePath(1).AppendFile(u"\\a"));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->handle, volume.handle);
  EXPECT_EQ(found->remaining, DevicePath().AppendFile(u"\\a"));
}

// The older file of that name, and a file of the user's whose name a staged file might have
// taken, survive every failure on the way.
TEST(VolumeFile, NewContentsTakeTheNameWholeOrLeaveTheOlderFileAsItWas) {
  const Bytes older(100, 1);
  const Bytes users(5, 2);
  constexpr size_t kAny = SIZE_MAX;
  // largest_file is the size beyond which a write fails, and failing_rename the index of the
  // rename that fails: 0 moves the older file aside, 1 gives the new one its name. kAny switches
  // either off.
  struct Case {
    const char* what;
    const char16_t* name;
    IfNameTaken if_taken;
    size_t largest_file;
    size_t failing_rename;
    bool succeeds;
  };
  const Case kCases[] = {
      {"replaced", u"old", IfNameTaken::Replace, kAny, kAny, true},
      {"new", u"fresh", IfNameTaken::Refuse, kAny, kAny, true},
      {"taken", u"OLD", IfNameTaken::Refuse, kAny, kAny, false},
      {"cut short", u"old", IfNameTaken::Replace, 3, kAny, false},
      {"older cannot step aside", u"old", IfNameTaken::Replace, kAny, 0, false},
      {"new cannot take the name", u"old", IfNameTaken::Replace, kAny, 1, false},
      {"a folder", u"sub", IfNameTaken::Replace, kAny, kAny, false},
  };
  for (const Case& test : kCases) {
    FakeFirmware firmware;
    FakeVolume volume;
    volume.AddFile(u"dir\\old", older);
    volume.AddFile(u"dir\\old.new", users);
    volume.AddFile(u"dir\\sub\\x", users);
    const std::vector<std::u16string> paths_before = volume.FilePaths();
    volume.largest_file = test.largest_file;
    volume.failing_rename = test.failing_rename;
    const Bytes contents = {7, 8, 9, 10};
    {
      // The inner block ends the staged file and its directory, so that the count of open files
      // below sees what they leave behind.
      auto directory = VolumeFile::OpenRoot(volume.handle)->Open(u"dir");
      auto staged = StagedFile::Create(std::move(*directory), test.name);
      ASSERT_TRUE(staged) << test.what;
      EXPECT_EQ(!IsError(std::move(*staged).Commit(contents, test.if_taken)), test.succeeds)
          << test.what;
    }
    const auto contents_of = [&](std::u16string_view path) {
      const Bytes* file = volume.Contents(path);
      return file ? std::optional(*file) : std::nullopt;
    };
    EXPECT_EQ(contents_of(u"dir\\old.new"), users) << test.what;
    EXPECT_EQ(contents_of(u"dir\\sub\\x"), users) << test.what;
    EXPECT_EQ(volume.open_files, 0u) << test.what;
    if (!test.succeeds) {
      EXPECT_EQ(volume.FilePaths(), paths_before) << test.what;
      EXPECT_EQ(contents_of(u"dir\\old"), older) << test.what;
      continue;
    }
    EXPECT_EQ(contents_of(Format(u"dir\\%s", test.name)), contents) << test.what;
    // Replacing "old" keeps the number of files, so the older one must not linger under another
    // name; only "fresh" adds one.
    EXPECT_EQ(volume.FilePaths().size(),
              paths_before.size() + (test.name == std::u16string(u"fresh")))
        << test.what;
  }
}

TEST(VolumeFile, AFreeNameIsNumberedBesideATakenOne) {
  FakeFirmware firmware;
  FakeVolume volume;
  for (const auto* name : {u"a.txt", u"A-1.TXT", u"b"}) volume.AddFile(name, {});
  const auto root = VolumeFile::OpenRoot(volume.handle);
  EXPECT_EQ(root->FreeName(u"c.txt"), u"c.txt");
  // A-1.TXT takes a-1.txt as well, since case does not count, so the number goes on to 2. It
  // stands before the extension, or at the end of a name without one.
  EXPECT_EQ(root->FreeName(u"a.txt"), u"a-2.txt");
  EXPECT_EQ(root->FreeName(u"b"), u"b-1");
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

// A variable of its own, as the form compiler names its bytes, and a layout that several share.
struct FlagsBytes {
  static constexpr char16_t kName[] = u"Flags";
  static constexpr Guid kGuid{1};
  // An offset and a size, tied by the type argument to the variable that kName and kGuid give.
  static constexpr NamedBytes<FlagsBytes> kSwitch{1, 1};
  static constexpr NamedBytes<FlagsBytes> kLimit{2, 2};
};
struct SharedBytes {
  // Without a name and GUID here, the caller has to say which variable is meant.
  static constexpr NamedBytes<SharedBytes> kKind{3, 1};
};

TEST(Variables, ANamedByteIsReadFromItsOwnVariableAndNoWiderValueCrossesItsEnd) {
  FakeFirmware firmware;
  firmware.variables.Set(u"Flags", Guid{1}, {9, 1, 0x34, 0x12});
  // Same name, other vendor: a lookup by name alone could return the 7.
  firmware.variables.Set(u"Flags", Guid{2}, {9, 7, 7, 7});
  firmware.variables.Set(u"Other", Guid{1}, {5, 5, 5, 6});
  EXPECT_EQ(ReadVariableByte(FlagsBytes::kSwitch), 1);
  EXPECT_EQ(ReadVariableByte(u"Flags", Guid{1}), 9);
  EXPECT_EQ(ReadVariableByte(u"Other", Guid{1}, SharedBytes::kKind), 6);
  // Now the variable ends before offset 1, so the byte is absent rather than 0.
  firmware.variables.Set(u"Flags", Guid{1}, {9});
  EXPECT_EQ(ReadVariableByte(FlagsBytes::kSwitch), std::nullopt);

  Bytes bytes{9, 1, 0x34, 0x12};
  EXPECT_EQ(LoadAt<uint16_t>(bytes, FlagsBytes::kLimit), 0x1234);
  // kSwitch is 1 byte wide, and so is Byte(1) of kLimit, at offset 3; a 2-byte read would take in
  // a neighbour or run past the end.
  EXPECT_EQ(LoadAt<uint16_t>(bytes, FlagsBytes::kSwitch), std::nullopt);
  EXPECT_EQ(LoadAt<uint16_t>(bytes, FlagsBytes::kLimit.Byte(1)), std::nullopt);
  EXPECT_FALSE(StoreAt(bytes, FlagsBytes::kSwitch, uint16_t{0xFFFF}));
  EXPECT_TRUE(StoreAt(bytes, FlagsBytes::kLimit.Byte(1), uint8_t{0x56}));
  // The refused store has changed nothing: offset 1 is still 1, and only offset 3 went from 0x12
  // to 0x56.
  EXPECT_EQ(bytes, (Bytes{9, 1, 0x34, 0x56}));
  EXPECT_EQ(Slice(bytes, FlagsBytes::kLimit)->size(), 2u);
}

TEST(Variables, ACopyHoldsTheWholeValueAndItsAttributes) {
  FakeFirmware firmware;
  Bytes large(5000);
  // As 7 is odd, the pattern repeats only after 256 bytes, so a shifted or missing part shows.
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<uint8_t>(i * 7);
  firmware.variables.Set(u"Small", Guid{1}, {1, 2, 3}, efi::kVariableNvBs);
  firmware.variables.Set(u"Large", Guid{1}, large);
  for (const auto& [name, expected, stored_attributes] :
       {std::tuple{"Small", Bytes{1, 2, 3}, efi::kVariableNvBs},
        std::tuple{"Large", large, efi::kVariableNvBsRt}}) {
    uint32_t attributes = 0;
    EXPECT_EQ(ReadVariableCopy(Widen(name), Guid{1}, &attributes), expected) << name;
    EXPECT_EQ(attributes, stored_attributes) << name;
  }
  uint32_t untouched = 5;
  EXPECT_FALSE(ReadVariableCopy(u"Small", Guid{2}, &untouched));
  EXPECT_EQ(untouched, 5u);
  // More than a variable may hold.
  firmware.variables.Set(u"Huge", Guid{1}, Bytes(2 * 1024 * 1024));
  EXPECT_FALSE(ReadVariableCopy(u"Huge", Guid{1}));
}

TEST(Calendar, Weekdays) {
  // Sunday is 0: the first day of 2000 was a Saturday, 6.
  EXPECT_EQ(GetDayOfWeek({2000, 1, 1}), 6);
  EXPECT_EQ(GetDayOfWeek({2024, 2, 29}), 4);
  EXPECT_EQ(GetDayOfWeek({2024, 3, 1}), 5);
  EXPECT_EQ(GetDayOfWeek({1900, 1, 1}), 1);
  // No such date exists, yet the result must not turn negative, as a remainder in C++ can.
  EXPECT_GE(GetDayOfWeek({0, 0, 0}), 0);
}

TEST(Ref, WeakPointersTurnNullAndADestructorMayTakeAGuard) {
  struct Object : RefCounted {
    ~Object() override {
      // The guard takes the count from 0 to 1 and back while the object is being destroyed; that
      // second fall to 0 must not delete it again.
      const Ref<Object> guard(this);
      // Weak pointers are cut off before the destructor body runs, even the object's own.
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

namespace {

// Chunks for a block cache, each aligned to a page as the firmware's pages are.
struct ChunkStore {
  // free matches aligned_alloc. Clearing the list frees the chunks, so it may happen only when no
  // cache still uses them.
  static inline std::vector<std::unique_ptr<uint8_t, decltype(&std::free)>> chunks;
  static inline bool exhausted = false;

  static void* Take() {
    if (exhausted) return nullptr;
    void* chunk = std::aligned_alloc(4096, BlockCache::kChunkSize);
    chunks.emplace_back(static_cast<uint8_t*>(chunk), &std::free);
    return chunk;
  }
};

}  // namespace

TEST(BlockCache, AsksForAChunkOnlyWhenAClassHasNoBlockLeft) {
  ChunkStore::chunks.clear();
  BlockCache cache(ChunkStore::Take);
  uint8_t size_class = 0;
  // A block given back is the next one handed out, however often that happens.
  for (int i = 0; i < 10'000; ++i) {
    void* block = cache.Take(100, size_class);
    ASSERT_NE(block, nullptr);
    cache.Give(block, size_class);
  }
  EXPECT_EQ(ChunkStore::chunks.size(), 1u);

  // A chunk holds 64 KB / 128 blocks of up to 128 bytes, none of them overlapping.
  std::vector<uintptr_t> starts;
  // 65 and 128 round up to the same class, so all 512 fit into the chunk already there, the block
  // given back above among them.
  for (size_t i = 0; i < BlockCache::kChunkSize / 128; ++i) {
    starts.push_back(reinterpret_cast<uintptr_t>(cache.Take(i % 2 ? 65 : 128, size_class)));
  }
  EXPECT_EQ(ChunkStore::chunks.size(), 1u);
  std::ranges::sort(starts);
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], 128u);
  EXPECT_EQ(starts.front() % 128, 0u);
  cache.Take(128, size_class);
  EXPECT_EQ(ChunkStore::chunks.size(), 2u);
  // Another size has blocks of its own.
  cache.Take(64, size_class);
  EXPECT_EQ(ChunkStore::chunks.size(), 3u);
}

TEST(BlockCache, ServesOnlySmallBlocksAndSurvivesALackOfPages) {
  ChunkStore::chunks.clear();
  BlockCache cache(ChunkStore::Take);
  uint8_t size_class = 0;
  EXPECT_FALSE(BlockCache::Serves(BlockCache::kLargest + 1));
  EXPECT_EQ(cache.Take(BlockCache::kLargest + 1, size_class), nullptr);
  EXPECT_EQ(ChunkStore::chunks.size(), 0u);

  ChunkStore::exhausted = true;
  // The failure must leave the class usable: the same request succeeds once pages are there again.
  EXPECT_EQ(cache.Take(BlockCache::kLargest, size_class), nullptr);
  ChunkStore::exhausted = false;
  uint8_t* block = static_cast<uint8_t*>(cache.Take(BlockCache::kLargest, size_class));
  ASSERT_NE(block, nullptr);
  std::fill_n(block, BlockCache::kLargest, 0xA5);  // The whole block is the caller's.
  // The smallest blocks lie side by side.
  auto* first = static_cast<uint8_t*>(cache.Take(1, size_class));
  auto* second = static_cast<uint8_t*>(cache.Take(BlockCache::kSmallest, size_class));
  EXPECT_EQ(second - first, static_cast<ptrdiff_t>(BlockCache::kSmallest));
}

TEST(BlockCache, CountsTheBlocksInUseApartFromTheChunksThatItKeeps) {
  ChunkStore::chunks.clear();
  BlockCache cache(ChunkStore::Take);
  uint8_t size_class = 0;
  uint8_t small_class = 0;
  void* block = cache.Take(100, size_class);
  cache.Take(1, small_class);
  EXPECT_EQ(cache.BytesTaken(), 128u + BlockCache::kSmallest);
  EXPECT_EQ(cache.ChunkBytes(), 2 * BlockCache::kChunkSize);

  // A peak that needs another chunk leaves it behind, but not the bytes of its blocks.
  std::vector<void*> peak;
  // 512 blocks beside the one already held make 513, one more than a chunk has.
  for (size_t i = 0; i < BlockCache::kChunkSize / 128; ++i)
    peak.push_back(cache.Take(128, size_class));
  for (void* taken : peak) cache.Give(taken, size_class);
  cache.Give(block, size_class);
  EXPECT_EQ(cache.BytesTaken(), BlockCache::kSmallest);
  EXPECT_EQ(cache.ChunkBytes(), 3 * BlockCache::kChunkSize);

  // No block of the largest class exists yet, so this take needs a chunk; its failure must move
  // neither count.
  ChunkStore::exhausted = true;
  EXPECT_EQ(cache.Take(BlockCache::kLargest, size_class), nullptr);
  ChunkStore::exhausted = false;
  EXPECT_EQ(cache.BytesTaken(), BlockCache::kSmallest);
  EXPECT_EQ(cache.ChunkBytes(), 3 * BlockCache::kChunkSize);
}

TEST(FirmwareFiles, ASectionReadIntoTheHeapIsWholeOrNothing) {
  FakeFirmware firmware;
  FakeFirmwareVolume& volume = firmware.firmware_volume;
  const efi::Handle handle = volume.Install();
  constexpr Guid kPicture = "0F6A25C8-3E1B-4C57-9D0E-6A1B2C3D4E5F"_guid;
  constexpr Guid kEmpty = "1F6A25C8-3E1B-4C57-9D0E-6A1B2C3D4E5F"_guid;
  // More than 65,535 bytes, so a 16-bit length would not do, and the differing last byte shows
  // that the tail was read.
  Bytes picture(70'000, 0x5A);
  picture.back() = 1;
  volume.AddRawFile(kPicture, picture);
  volume.AddSection(kPicture, efi::SectionType::FreeformSubtypeGuid, Bytes{1, 2, 3});
  volume.AddSection(kPicture, efi::SectionType::FreeformSubtypeGuid, Bytes{4, 5});
  volume.AddRawFile(kEmpty, {});

  EXPECT_EQ(ReadFvRawSectionToHeap(kPicture), picture);
  // An empty section is a value without bytes, unlike a section or file that is not there, which
  // gives no value.
  EXPECT_EQ(ReadFvRawSectionToHeap(kEmpty), Bytes());
  EXPECT_EQ(ReadFvSectionToHeap(handle, kPicture, efi::SectionType::FreeformSubtypeGuid, 1),
            (Bytes{4, 5}));
  EXPECT_FALSE(ReadFvSectionToHeap(handle, kPicture, efi::SectionType::FreeformSubtypeGuid, 2));
  EXPECT_FALSE(ReadFvRawSectionToHeap("2F6A25C8-3E1B-4C57-9D0E-6A1B2C3D4E5F"_guid));
}
