#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "platform/base/firmware_files.h"
#include "platform/base/protocols.h"
#include "platform/base/volume_layout.h"
#include "tests/fakes/fake_firmware.h"
#include "tests/fakes/fake_firmware_volume.h"

namespace {

using Outcome = RawSectionInVolume::Outcome;

constexpr Guid kFileSystem = "8C8CE578-8A3D-4F1C-9935-896185C32DD3"_guid;
constexpr Guid kWanted = "0F6A25C8-3E1B-4C57-9D0E-6A1B2C3D4E5F"_guid;
constexpr Guid kOther = "1F6A25C8-3E1B-4C57-9D0E-6A1B2C3D4E5F"_guid;
constexpr uint8_t kFreeform = 0x02;
constexpr uint8_t kDataValid = 0x07;  // Before the erase polarity.
constexpr uint8_t kDeleted = 0x17;
constexpr auto kUserInterface = efi::SectionType::UserInterface;

void Append(Bytes& bytes, ByteView more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
}

void AppendSize(Bytes& bytes, size_t size) {
  for (int shift = 0; shift < 24; shift += 8) bytes.push_back(static_cast<uint8_t>(size >> shift));
}

Bytes Section(efi::SectionType type, ByteView contents) {
  Bytes section;
  AppendSize(section, 4 + contents.size());
  section.push_back(static_cast<uint8_t>(type));
  Append(section, contents);
  return section;
}

struct File {
  Guid name;
  std::vector<Bytes> sections;
  uint8_t type = kFreeform;
  uint8_t state = kDataValid;
  uint8_t checksum_error = 0;
  uint8_t attributes = 0;
  uint8_t data_checksum_error = 0;
};

constexpr uint8_t kDataChecksum = 0x40;

uint8_t Sum(ByteView bytes) {
  return std::accumulate(bytes.begin(), bytes.end(), uint8_t{0});
}

Bytes FileBytes(const File& file, bool erased_to_ones) {
  Bytes body;
  for (const Bytes& section : file.sections) {
    body.resize((body.size() + 3) / 4 * 4, 0);
    Append(body, section);
  }
  Bytes header;
  Append(header, BytesOf(file.name));
  const uint8_t data_checksum = file.attributes & kDataChecksum ? -Sum(body) : 0xAA;
  header.insert(header.end(), {0, static_cast<uint8_t>(data_checksum + file.data_checksum_error),
                               file.type, file.attributes});
  AppendSize(header, 24 + body.size());
  header[16] = static_cast<uint8_t>(-(Sum(header) - header[17]) + file.checksum_error);
  header.push_back(erased_to_ones ? static_cast<uint8_t>(~file.state) : file.state);
  Append(header, body);
  return header;
}

Bytes Volume(const std::vector<File>& files, bool erased_to_ones = true,
             const Guid& system = kFileSystem) {
  const uint8_t erased = erased_to_ones ? 0xFF : 0;
  Bytes volume(72, 0);
  std::ranges::copy(BytesOf(system), volume.begin() + 16);
  for (const File& file : files) {
    volume.resize((volume.size() + 7) / 8 * 8, erased);
    Append(volume, FileBytes(file, erased_to_ones));
  }
  volume.resize(volume.size() + 64, erased);
  StoreAt(volume, 32, uint64_t{volume.size()});
  StoreAt(volume, 40, uint32_t{0x4856465F});
  StoreAt(volume, 44, uint32_t{erased_to_ones ? 0x00030C06u : 0x00030406u});
  StoreAt(volume, 48, uint16_t{72});
  return volume;
}

const Bytes kPicture = {'B', 'M', 1, 2, 3};
const Bytes kName = {'n', 0, 0, 0};
const File kPictureFile{kWanted,
                        {Section(kUserInterface, kName), Section(efi::SectionType::Raw, kPicture)}};
const File kOtherFile{kOther, {Section(efi::SectionType::Raw, Bytes{9})}};

std::optional<Bytes> Found(const RawSectionInVolume& result) {
  if (result.outcome != Outcome::Found) return std::nullopt;
  return ToVector(result.contents);
}

TEST(VolumeLayout, FindsTheRawSectionOnlyWhereTheFirmwareWouldFindTheSame) {
  EXPECT_EQ(Found(FindRawSectionInVolume(Volume({kOtherFile, kPictureFile}), kWanted)), kPicture);
  EXPECT_EQ(Found(FindRawSectionInVolume(Volume({kOtherFile, kPictureFile}, false), kWanted)),
            kPicture);

  File compressed = kPictureFile;
  compressed.sections.insert(compressed.sections.begin(),
                             Section(efi::SectionType::Compression, Bytes(9, 0)));
  File damaged = kOtherFile;
  damaged.checksum_error = 1;
  File deleted = kOtherFile;
  deleted.state = kDeleted;
  File section_beyond = kPictureFile;
  section_beyond.sections.front()[0] += 0x40;
  File raw_file = kPictureFile;
  raw_file.type = 0x01;
  Bytes trailing_garbage = Volume({kOtherFile});
  trailing_garbage[trailing_garbage.size() - 40] = 0x12;
  File summed = kPictureFile;
  summed.attributes = kDataChecksum;
  File missummed = summed;
  missummed.data_checksum_error = 1;
  File other_missummed = kOtherFile;
  other_missummed.attributes = kDataChecksum;
  other_missummed.data_checksum_error = 1;
  File without_fixed_checksum = kPictureFile;
  without_fixed_checksum.data_checksum_error = 1;
  // The extension header's size would lie past the volume's end.
  Bytes extension_beyond = Volume({kPictureFile});
  StoreAt(extension_beyond, 52, static_cast<uint16_t>(extension_beyond.size() - 18));
  Bytes unsigned_volume = Volume({kPictureFile});
  unsigned_volume[40] = 0;
  Bytes longer_header = Volume({kPictureFile});
  StoreAt(longer_header, 48, uint16_t{80});
  Bytes extension_too_large = Volume({kPictureFile});
  StoreAt(extension_too_large, 52, uint16_t{72});
  StoreAt(extension_too_large, 72 + 16, uint32_t{0x10000});
  const struct {
    const char* what;
    Bytes volume;
    Outcome outcome;
  } cases[] = {
      {"absent", Volume({kOtherFile}), Outcome::Absent},
      {"with its data checksum", Volume({kOtherFile, summed}), Outcome::Found},
      {"a wrong data checksum", Volume({kOtherFile, missummed}), Outcome::Unsure},
      {"after a wrong data checksum", Volume({other_missummed, kPictureFile}), Outcome::Unsure},
      {"no fixed checksum", Volume({without_fixed_checksum}), Outcome::Unsure},
      {"an extension header that cannot be read", extension_beyond, Outcome::Unsure},
      {"an extension header larger than the volume", extension_too_large, Outcome::Unsure},
      {"without a raw section", Volume({{kWanted, {Section(kUserInterface, kName)}}}),
       Outcome::Absent},
      {"perhaps compressed", Volume({kOtherFile, compressed}), Outcome::Unsure},
      {"a section beyond its file", Volume({kOtherFile, section_beyond}), Outcome::Unsure},
      {"after a damaged header", Volume({damaged, kPictureFile}), Outcome::Unsure},
      {"after a deleted file", Volume({deleted, kPictureFile}), Outcome::Unsure},
      {"a file without sections", Volume({raw_file}), Outcome::Unsure},
      {"another format", Volume({kPictureFile}, true, kOther), Outcome::Unsure},
      {"not free space after the files", trailing_garbage, Outcome::Unsure},
      {"no volume", Bytes(100, 0xFF), Outcome::Unsure},
      {"no signature", unsigned_volume, Outcome::Unsure},
      {"a header of another length", longer_header, Outcome::Unsure},
  };
  for (const auto& [what, volume, outcome] : cases) {
    EXPECT_EQ(FindRawSectionInVolume(volume, kWanted).outcome, outcome) << what;
  }
}

TEST(VolumeLayout, SurvivesEveryDamageToTheVolume) {
  const Bytes good = Volume({kOtherFile, kPictureFile});
  for (size_t offset = 0; offset < good.size(); ++offset) {
    for (const uint8_t value : {0x00, 0x7F, 0xFF}) {
      Bytes damaged = good;
      std::fill_n(damaged.begin() + offset, std::min<size_t>(3, good.size() - offset), value);
      // Reading what was found lets the sanitizer check its bounds.
      ToVector(FindRawSectionInVolume(damaged, kWanted).contents);
      ToVector(FindRawSectionInVolume(ByteView(damaged).first(offset), kWanted).contents);
    }
  }
}

const Bytes* mapped_volume = nullptr;

Status EFIAPI GetAddress(efi::FirmwareVolumeBlock2*, efi::PhysicalAddress* address) {
  *address = reinterpret_cast<efi::PhysicalAddress>(mapped_volume->data());
  return Status::Success;
}

TEST(FirmwareFiles, AVolumeInMemoryIsReadWhereItLies) {
  FakeFirmware firmware;
  FakeFirmwareVolume& through_protocol = firmware.firmware_volume;
  through_protocol.Install();
  const Bytes bytes = Volume({kOtherFile, kPictureFile});
  mapped_volume = &bytes;
  // The volume in memory offers no sections through its protocol: only its bytes can serve.
  FakeFirmwareVolume in_memory;
  efi::Handle handle = in_memory.Install();
  efi::FirmwareVolumeBlock2 blocks{};
  blocks.GetPhysicalAddress = GetAddress;
  ASSERT_FALSE(IsError(InstallProtocol(handle, blocks)));

  const auto found = FindFvRawSection(kWanted);
  ASSERT_TRUE(found);
  EXPECT_EQ(ToVector(found->View()), kPicture);
  EXPECT_TRUE(found->View().data() > bytes.data() &&
              found->View().data() < bytes.data() + bytes.size());
  EXPECT_FALSE(FindFvRawSection("2F6A25C8-3E1B-4C57-9D0E-6A1B2C3D4E5F"_guid));

  // The volume found first wins, as it does for a read.
  const Bytes copy = {'B', 'M', 7};
  through_protocol.AddRawFile(kWanted, copy);
  EXPECT_EQ(ToVector(FindFvRawSection(kWanted)->View()), copy);
  mapped_volume = nullptr;
}

}  // namespace
