// The file layer and the image cache.
#include <zlib.h>

#include <cstring>

#include "gfx/files/built_in_font.h"
#include "gfx/files/open_file.h"
#include "gfx/images/image_decoder.h"
#include "gfx/images/row_decoder.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/loaded_image.h"
#include "tests/fakes/fake_volume.h"
#include "tests/fakes/host_files.h"
#include "tests/fakes/thunk.h"
#include "tests/fixtures/gfx/graphics_test.h"

namespace {

// Opens files by built-in name, by volume and by device path, and decodes pictures through the
// image cache, whole or some rows at a time. The fakes publish firmware protocols that hold short
// known texts, so that a test can compare what it read with a plain string. The fixture adds two
// volumes and one picture; the tests put files on them, damage or remove what is there, and ask
// the cache again.
constexpr Guid kOtherGuid = "0BADCAFE-0000-4000-8000-000000000001"_guid;

ByteView Text(std::string_view text) {
  return ElementBytes(text);
}

// Failures become marker texts, so that one comparison tells a missing file from one that opens
// but cannot be read. A read that gives fewer bytes than the file's reported size counts as
// unreadable.
std::string Contents(const std::unique_ptr<DeviceFile>& file) {
  if (!file) return "(missing)";
  Bytes bytes(file->GetDeviceFileSize());
  return FileRead(*file, bytes) == bytes.size() ? AsciiFromBytes(bytes) : "(unreadable)";
}

// The Raw section type goes along with every path, also with those to a disk or to memory, which
// have no sections.
std::string DeviceContents(std::u16string_view path) {
  return Contents(OpenDeviceFile(path, VolumeFile::kRead, efi::SectionType::Raw));
}

// Loads the six bytes "loaded" for any path. As in the UEFI protocol, the size is the buffer's on
// entry and the file's on return.
struct FakeLoader : efi::LoadFile {
  FakeLoader() { Load = kMethod<efi::LoadFile, &FakeLoader::Give>; }
  Status Give(const efi::DevicePathNode*, bool, size_t* size, void* buffer) {
    return GiveSized("loaded", 6, size, buffer);
  }
};

// A disk of the twenty bytes in the string below. The test describes it as two blocks of ten, and
// a reader must keep within them: the copy takes the full size asked for.
struct FakeDisk : efi::DiskIo {
  FakeDisk() { ReadDisk = kMethod<efi::DiskIo, &FakeDisk::Read>; }
  Status Read(uint32_t, uint64_t offset, size_t size, void* buffer) {
    std::memcpy(buffer, std::string("0123456789ABCDEFGHIJ").substr(offset, size).data(), size);
    return Status::Success;
  }
};

// Three blocks of four bytes, in memory.
struct FakeVolumeBlocks : efi::FirmwareVolumeBlock2 {
  // Block size times count must equal the length of the text in bytes, here 4 * 3 = 12.
  static constexpr size_t kBlockSize = 4;
  static constexpr size_t kBlocks = 3;

  FakeVolumeBlocks() {
    GetPhysicalAddress = kMethod<efi::FirmwareVolumeBlock2, &FakeVolumeBlocks::Address>;
    GetBlockSize = kMethod<efi::FirmwareVolumeBlock2, &FakeVolumeBlocks::Size>;
  }
  // Gives out the address of the string's own characters, so this object must stay in place and
  // alive while a file on it is read.
  Status Address(efi::PhysicalAddress* address) {
    *address = reinterpret_cast<uintptr_t>(bytes.data());
    return Status::Success;
  }
  // The count is that of the blocks from the given one to the end: block 0 gives 3, block 2 gives
  // 1, and block 3 is refused.
  Status Size(uint64_t block, size_t* size, size_t* count) {
    if (block >= kBlocks) return Status::InvalidParameter;
    *size = kBlockSize;
    *count = kBlocks - block;
    return Status::Success;
  }

  std::string bytes = "0123456789AB";
};

class FilesTest : public GraphicsTest {
 protected:
  // Takes Setup's own pictures away from the cache. It needs a handle that carries the protocol,
  // so a second call must follow a new installation.
  void RemoveImageResources() {
    const efi::Handle handle = LocateHandles(ImageResourceProtocol::kGuid).front();
    UninstallProtocol(handle, *HandleProtocol<ImageResourceProtocol>(handle));
  }

  // The image resources do not know the id 2560, so this picture reaches the cache only through a
  // file that a test adds.
  const Bytes png = ReadBuiltFile("artwork/images/2560.png");
  CImageCache& cache = resources.images;
  FakeVolume first{UsbDrivePath(0)};
  FakeVolume second{UsbDrivePath(1), false};
};

// The name of the built-in font must match in case. Seeks and reads that would pass the end are
// refused whole and leave the position where it was.
TEST_F(FilesTest, BuiltInFileReadsAndSeeksWithinItsSize) {
  EXPECT_FALSE(FileOpen("droidsans.ttf"));
  const std::unique_ptr<OpenFile> file = FileOpen("DroidSans.ttf");
  const size_t size = BuiltInFont().size();
  Bytes ten(10);
  EXPECT_EQ(FileSeek(*file, 100, SeekOrigin::Start), Status::Success);
  EXPECT_EQ(FileSeek(*file, 50, SeekOrigin::Current), Status::Success);
  // The position is 150 here, so this would lead to size + 1.
  EXPECT_EQ(FileSeek(*file, size - 149, SeekOrigin::Current), Status::InvalidParameter);
  Bytes too_many(size);
  EXPECT_EQ(FileRead(*file, too_many), 0u);
  // The refused seek and read left the position at 150, and the first short read moves it on to
  // 160.
  for (size_t position : {150, 160}) {
    EXPECT_EQ(FileRead(*file, ten), 10u);
    EXPECT_EQ(ten, ToVector(BuiltInFont().subspan(position, 10)));
  }
}

TEST_F(FilesTest, NamesAreSoughtOnTheDriversVolumeFirst) {
  first.AddFile(u"both", Text("first"));
  second.AddFile(u"both", Text("second"));
  first.AddFile(u"dir\\only", Text("only"));
  EXPECT_EQ(Contents(FileOpen("FILE://both")), "first");
  EXPECT_EQ(Contents(FileOpen("file://fs1:\\both")), "second");
  // The search starts at the volume that the driver was loaded from; pointing the loaded image at
  // the second volume reverses the order.
  HandleProtocol<efi::LoadedImage>(ImageHandle())->device_handle = second.handle;
  EXPECT_EQ(Contents(FileOpen("file://both")), "second");
  // The second volume has no such file, so the search goes on to the first.
  EXPECT_EQ(Contents(FileOpen("file://dir\\only")), "only");
  EXPECT_EQ(Contents(FileOpen("file://absent")), "(missing)");
  // The file still opens; the error comes only with the read.
  first.read_status = Status::DeviceError;
  EXPECT_EQ(Contents(FileOpen("file://dir\\only")), "(unreadable)");
  // Every file opened above is closed again, also the one whose read failed.
  EXPECT_EQ(first.open_files + second.open_files, 0u);
}

TEST_F(FilesTest, EveryKindOfDevicePathOpens) {
  first.label = u"USB DISK";
  // This label begins with "fs0", yet fs0: must lead to the first volume by its number and not
  // here by the label.
  second.label = u"fs0 trap";
  first.AddFile(u"x", Text("first"));
  second.AddFile(u"x", Text("second"));
  // Two blocks of ten bytes make the twenty that the fake disk holds.
  first.media.block_size = 10;
  first.media.last_block = 1;
  FakeDisk disk;
  firmware.handles.Add<efi::DiskIo>(disk, first.handle);
  FakeLoader loader;
  firmware.handles.Add<efi::LoadFile>(loader);
  firmware.firmware_volume.AddRawFile(kOtherGuid, Text("section"));
  firmware.firmware_volume.AddSection(kOtherGuid, efi::SectionType::UserInterface,
                                      TerminatedBytes(u"Logo"));
  FakeVolumeBlocks blocks;
  // The blocks go on the handle of the firmware volume, because fv0: without a file name reads the
  // volume itself.
  firmware.handles.Add<efi::FirmwareVolumeBlock2>(
      blocks, LocateHandles(efi::FirmwareVolume2::kGuid).front());
  const char memory[] = "memory";

  // A label may be shortened and its space written as an underscore. Offsets and sizes are
  // hexadecimal: B0:0x10 runs from byte 16 to the end, B0:A:2 takes bytes 10 and 11, and B0:10:5
  // would end at 21 of 20 bytes, so it does not open.
  const std::pair<std::u16string, std::string> cases[] = {
      {u"USB_DISK:\\x", "first"},
      {u"USB:\\x", "first"},
      {u"fs0:\\x", "first"},
      {u"fs2:\\x", "(missing)"},
      {u"x", "(missing)"},
      {u"fv0:logo", "section"},
      {u"fv0:0badcafe000040008000000000000001:19", "section"},
      {u"fv0:nothing", "(missing)"},
      {u"fv0:", "0123456789AB"},
      {u"B0:0x10", "GHIJ"},
      {u"B0:A:2", "AB"},
      {u"B0:10:5", "(missing)"},
      {Format(u"A:%X:3", reinterpret_cast<uintptr_t>(memory)), "mem"},
      {u"L0:", "loaded"},
  };
  for (const auto& [path, expected] : cases)
    EXPECT_EQ(DeviceContents(path), expected) << Narrow(path);
}

TEST_F(FilesTest, CacheDecodesOnceAndRetriesWhatFailed) {
  // One request is answered with the other's picture, although they name different image sets.
  EXPECT_EQ(cache.GetImage(kSetupImageSet, 2561), cache.GetImage(kOtherGuid, 2561));
  EXPECT_FALSE(cache.GetImage(kOtherGuid, 2560));
  EXPECT_FALSE(cache.GetImage(kOtherGuid, 0));
  EXPECT_FALSE(cache.GetImageByPath("file://late.png"));

  // The same requests succeed once the files exist, so a failure must not be remembered.
  firmware.firmware_volume.AddRawFile(kOtherGuid, png);
  first.AddFile(u"late.png", png);
  EXPECT_TRUE(cache.GetImage(kOtherGuid, 0));
  const Ref<Image> late = cache.GetImageByPath("file://late.png");
  ASSERT_TRUE(late);
  // With the volume gone, only the cache can still answer.
  first.Eject();
  EXPECT_EQ(cache.GetImageByPath("file://late.png"), late);
}

// Setup's two largest pictures, truecolour and with a palette, and a small one.
TEST_F(FilesTest, APictureDecodedAheadIsTheOneThatThePageWouldDecode) {
  for (const uint16_t id : {1, 2, 12}) {
    const Ref<Image> whole = DecodeImage(ReadBuiltFile(Format("artwork/images/%d.png", id)));
    ASSERT_TRUE(whole) << id;
    // The last step may have fewer than eight rows. A height of 466 gives 473 / 8 = 59 steps: 58
    // calls return false and the next one finishes.
    const auto steps = static_cast<size_t>(whole->Height() + 7) / 8;
    for (size_t step = 1; step < steps; ++step) {
      ASSERT_FALSE(cache.DecodeAhead(kSetupImageSet, id, 8)) << id;
    }
    EXPECT_TRUE(cache.DecodeAhead(kSetupImageSet, id, 8)) << id;
    const Ref<Image> ahead = cache.GetImage(kOtherGuid, id);
    ASSERT_TRUE(ahead) << id;
    EXPECT_EQ(ahead->Width(), whole->Width()) << id;
    EXPECT_EQ(ahead->IsOpaque(), whole->IsOpaque()) << id;
    EXPECT_TRUE(std::ranges::equal(ahead->Pixels(), whole->Pixels())) << id;
    // A finished picture leaves nothing to do, which is also reported as true.
    EXPECT_TRUE(cache.DecodeAhead(kSetupImageSet, id, 8)) << id;
  }
}

// A picture begun ahead is finished when a page asks for it, also when another was begun since.
TEST_F(FilesTest, APageFinishesWhatWasBegunAhead) {
  const Ref<Image> whole = DecodeImage(ReadBuiltFile("artwork/images/1.png"));
  EXPECT_FALSE(cache.DecodeAhead(kSetupImageSet, 2, 8));
  EXPECT_FALSE(cache.DecodeAhead(kSetupImageSet, 1, 8));
  EXPECT_FALSE(cache.DecodeAhead(kSetupImageSet, 1, 8));
  const Ref<Image> finished = cache.GetImage(kSetupImageSet, 1);
  ASSERT_TRUE(finished);
  EXPECT_TRUE(std::ranges::equal(finished->Pixels(), whole->Pixels()));
  EXPECT_EQ(cache.GetImage(kSetupImageSet, 2)->Height(), 466);

  // Transparency, unknown ids and firmware files are left to the page.
  for (const uint16_t id : {2563, 2560, 60000}) {
    // True means that no work is left to do ahead, so a caller that repeats until true does not
    // wait for these forever.
    EXPECT_TRUE(cache.DecodeAhead(kSetupImageSet, id, 8)) << id;
  }
  EXPECT_TRUE(cache.DecodeAhead(kOtherGuid, 0, 8));
  EXPECT_EQ(cache.GetImage(kSetupImageSet, 2563)->Width(), 828);
}

TEST_F(FilesTest, ADamagedPictureDecodedByRowsGivesNothing) {
  const Bytes file = ReadBuiltFile("artwork/images/1.png");
  EXPECT_FALSE(RowDecoder::Start(ByteView(file).first(file.size() / 2)));
  EXPECT_FALSE(RowDecoder::Start(ReadBuiltFile("pictures/24.bmp")));

  // Damaged compressed data, in a chunk whose check still holds.
  constexpr size_t kDataStart =
      8 + 25 + 8;  // Signature, header chunk, data chunk's length and type.
  Bytes damaged = file;
  // Takes off the 41 bytes before the data, the chunk's 4-byte check and the 12 bytes of the end
  // chunk. This holds for a file with a single data chunk right after the header.
  const size_t data_size = damaged.size() - kDataStart - 4 - 12;
  for (size_t i = kDataStart + 100; i < kDataStart + 140; ++i) damaged[i] ^= 0x5A;
  // A PNG check covers the chunk's type and data, hence the start four bytes early, and is stored
  // most significant byte first, hence the swap.
  const uint32_t check = __builtin_bswap32(
      static_cast<uint32_t>(crc32(0, &damaged[kDataStart - 4], static_cast<uInt>(data_size + 4))));
  std::memcpy(&damaged[kDataStart + data_size], &check, sizeof(check));
  std::unique_ptr<RowDecoder> rows = RowDecoder::Start(damaged);
  ASSERT_TRUE(rows);
  // Decode returns true at the end of the work, also when the data is bad; only Take shows the
  // failure.
  while (!rows->Decode(64)) {
  }
  EXPECT_FALSE(rows->Take());
  EXPECT_FALSE(DecodeImage(damaged));
}

TEST_F(FilesTest, StripIdsAskForTheirFrame) {
  // Static, since a function without captures must reach it. It outlives the test and is therefore
  // cleared first.
  static std::vector<size_t> frames;
  frames.clear();
  // A copy, made before the original is removed, so that all but the strip function stay as they
  // were.
  ImageResourceProtocol strips = *LocateProtocol<ImageResourceProtocol>();
  strips.GetStripFrame = [](const Guid*, uint16_t, size_t, size_t frame, const void**, size_t*)
                             EFIAPI {
                               frames.push_back(frame);
                               return Status::NotFound;
                             };
  RemoveImageResources();
  firmware.handles.Add(strips);
  for (uint16_t id : {2384, 2385, 2414, 2415, 2444, 2445}) cache.GetImage(kSetupImageSet, id);
  // Two strips of thirty frames: 2385 to 2414 and 2415 to 2444. The ids 2384 and 2445 lie just
  // outside and ask for none.
  EXPECT_EQ(frames, (std::vector<size_t>{0, 29, 0, 29}));
}

TEST_F(FilesTest, ViewKeepsPixelsThatTheCacheReplaces) {
  constexpr Color kRed = 0xFFFF0000;
  CView* view = AddView(page, Rect::FromSize(0, 0, 2, 2));
  view->SetShowImage(true);
  // Three pixels for a view of four leave the last one, at (1, 1), showing the page.
  view->SetImageFromPixels(ElementBytes(std::array{kRed, kRed, kRed}), kOtherGuid);
  // Puts another picture in the cache under the same id while the view still shows the first.
  cache.GetImageFromPixels(BytesOf(kWhite), 1, 1, kOtherGuid);
  Paint();
  EXPECT_EQ(CountPixels(view->GetBounds(), kRed), 3);
  EXPECT_EQ(PixelAt(1, 1), kPageColor);
}

TEST_F(FilesTest, DefaultImageStandsInForAMissingOne) {
  second.AddFile(u"invalid.png", png);
  // The default picture is 32 pixels wide, which tells it from the one asked for.
  EXPECT_EQ(cache.GetImage(kOtherGuid, 1)->Width(), 32);
}

TEST_F(FilesTest, CursorHasNoPictureWhenEvenTheDefaultImageIsDamaged) {
  RemoveImageResources();
  // Half a file is there to be found but cannot be decoded, so the default fails too.
  first.AddFile(u"invalid.png", ByteView(png).first(png.size() / 2));
  Click({100, 100});
  EXPECT_EQ(runtime->screen.cursor->GetImage(), nullptr);
  // The pointer keeps its position without a picture, and nothing is drawn in its place.
  EXPECT_EQ(runtime->screen.cursor->GetAbsX(), 100);
  EXPECT_TRUE(BoundsOfInk(page->GetBounds(), kPageColor).IsEmpty());
}

TEST_F(FilesTest, EachFormatFindsItsDecoder) {
  // Setup shows BMP forms that the POST screen does not.
  for (const char* name : {"24.bmp", "8.bmp", "run_lengths.bmp", "bit_fields.bmp", "444.jpg",
                           "420.jpg", "swapped_tables.jpg", "photo.png"}) {
    const Bytes file = ReadBuiltFile(std::string("pictures/") + name);
    const Ref<Image> image = DecodeImage(file);
    ASSERT_TRUE(image) << name;
    EXPECT_EQ(image->Height(), 75);
    EXPECT_TRUE(image->IsOpaque());
    // A file cut short must give no picture at all, not the rows that came before the cut.
    EXPECT_FALSE(DecodeImage(ByteView(file).first(file.size() - 100))) << name;
  }
  EXPECT_FALSE(DecodeImage(ReadBuiltFile("pictures/restarts.jpg")));
  EXPECT_FALSE(DecodeImage(Text("no picture")));
}

}  // namespace
