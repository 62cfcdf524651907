#include "platform/base/volume_layout.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "platform/base/byte_reader.h"

namespace {

constexpr size_t kFileSystemOffset = 16;
constexpr size_t kVolumeLengthOffset = 32;
constexpr uint32_t kVolumeSignature = 0x4856465F;  // "_FVH"
constexpr size_t kAttributesOffset = 44;
constexpr size_t kUsualVolumeHeaderSize = 72;
constexpr uint32_t kErasedToOnes = 0x800;
constexpr Guid kFileSystem2 = "8C8CE578-8A3D-4F1C-9935-896185C32DD3"_guid;
constexpr Guid kFileSystem3 = "5473C07A-3DCB-4DCA-BD6F-1E9689E7349A"_guid;

constexpr size_t kFileAlignment = 8;
constexpr size_t kSectionAlignment = 4;
constexpr uint8_t kLargeFile = 0x01;
constexpr uint8_t kErased = 0xFF;
constexpr uint32_t kExtendedSize = 0xFFFFFF;
constexpr size_t kFileChecksumOffset = 17;
constexpr size_t kFileAttributesOffset = 19;
constexpr size_t kStateOffset = 23;
// With this attribute the file's checksum makes its data sum to zero; without it the checksum
// holds a fixed value.
constexpr uint8_t kDataChecksumAttribute = 0x40;
constexpr uint8_t kNoDataChecksum = 0xAA;
// The highest state bit that is set tells how far the file got; this one means complete.
constexpr uint8_t kDataValid = 0x04;

using Outcome = RawSectionInVolume::Outcome;

size_t AlignUp(size_t offset, size_t alignment) {
  return (offset + alignment - 1) / alignment * alignment;
}

uint8_t Sum(ByteView bytes) {
  return std::accumulate(bytes.begin(), bytes.end(), uint8_t{0},
                         [](uint8_t total, uint8_t byte) { return total + byte; });
}

// The header sums to zero without the state and the file's own checksum, which change later.
bool HeaderChecksumHolds(ByteView header) {
  return static_cast<uint8_t>(Sum(header) - header[kFileChecksumOffset] - header[kStateOffset]) ==
         0;
}

bool DataChecksumHolds(const FvFile& file) {
  const uint8_t checksum = file.header[kFileChecksumOffset];
  if (!(file.header[kFileAttributesOffset] & kDataChecksumAttribute))
    return checksum == kNoDataChecksum;
  return static_cast<uint8_t>(Sum(file.contents) + checksum) == 0;
}

// The firmware takes a volume as corrupted when one of its files breaks a checksum.
bool IsComplete(const FvFile& file, bool erased_to_ones) {
  const auto state = static_cast<uint8_t>(erased_to_ones ? ~file.state : file.state);
  return std::bit_floor(state) == kDataValid && HeaderChecksumHolds(file.header) &&
         DataChecksumHolds(file);
}

// Free space is erased from there to the end; a file header that merely fails to read is not.
bool IsFreeSpace(ByteView rest, bool erased_to_ones) {
  constexpr size_t kFileHeaderSize = 24;
  const uint8_t erased = erased_to_ones ? kErased : 0;
  return std::ranges::all_of(rest.first(std::min(rest.size(), kFileHeaderSize)),
                             [erased](uint8_t byte) { return byte == erased; });
}

bool IsEncapsulation(efi::SectionType type) {
  constexpr auto kDisposable = efi::SectionType{0x03};
  return type == efi::SectionType::Compression || type == efi::SectionType::GuidDefined ||
         type == kDisposable;
}

RawSectionInVolume FirstRawSection(const FvFile& file) {
  if (file.type == FvFile::kRawType || file.type == FvFile::kPadType) {
    return {Outcome::Unsure};
  }
  for (size_t offset = 0; offset < file.contents.size();) {
    const auto section = FvSection::Read(file.contents, offset);
    if (!section || IsEncapsulation(section->type)) return {Outcome::Unsure};
    if (section->type == efi::SectionType::Raw) return {Outcome::Found, section->contents};
    offset = section->next;
  }
  return {Outcome::Absent};
}

}  // namespace

std::optional<FvFile> FvFile::Read(ByteView volume, size_t offset) {
  ByteReader in(volume);
  in.Seek(offset);
  const Guid name = in.ReadGuid();
  in.Skip(sizeof(uint16_t));
  const uint8_t type = in.U8();
  const uint8_t attributes = in.U8();
  uint64_t size = in.U24();
  const uint8_t state = in.U8();
  if (attributes & kLargeFile) size = in.U64();
  const size_t header_size = in.Offset() - offset;
  if (!in.Ok() || state == kErased || size < header_size) return std::nullopt;
  const ByteView contents = in.Bytes(size - header_size);
  if (!in.Ok()) return std::nullopt;
  return FvFile{name,     type,
                state,    volume.subspan(offset, header_size),
                contents, AlignUp(in.Offset(), kFileAlignment)};
}

std::optional<FvSection> FvSection::Read(ByteView sections, size_t offset) {
  ByteReader in(sections);
  in.Seek(offset);
  size_t size = in.U24();
  const auto type = in.Read<efi::SectionType>();
  if (size == kExtendedSize) size = in.U32();
  const size_t header_size = in.Offset() - offset;
  if (size < header_size) return std::nullopt;
  const ByteView contents = in.Bytes(size - header_size);
  if (!in.Ok()) return std::nullopt;
  return FvSection{type, sections.subspan(offset, size), contents,
                   AlignUp(in.Offset(), kSectionAlignment)};
}

std::optional<ByteView> VolumeAt(ByteView data) {
  ByteReader in(data);
  in.Seek(kVolumeLengthOffset);
  const uint64_t length = in.U64();
  if (in.U32() != kVolumeSignature || length < kUsualVolumeHeaderSize) return std::nullopt;
  return Slice(data, 0, length);
}

std::optional<ByteView> VolumeAtAddress(const uint8_t* start) {
  const ByteView length_field(start, kVolumeLengthOffset + sizeof(uint64_t));
  const uint64_t length = LoadAt<uint64_t>(length_field, kVolumeLengthOffset).value_or(0);
  return VolumeAt(ByteView(start, length));
}

std::optional<size_t> FirstFileOffset(ByteView volume) {
  constexpr size_t kHeaderLengthOffset = 48;
  constexpr size_t kExtendedHeaderOffset = 52;
  if (LoadAt<uint16_t>(volume, kHeaderLengthOffset) != kUsualVolumeHeaderSize) return std::nullopt;
  const auto extension = LoadAt<uint16_t>(volume, kExtendedHeaderOffset);
  if (!extension) return std::nullopt;
  if (*extension == 0) return kUsualVolumeHeaderSize;
  const auto size = LoadAt<uint32_t>(volume, *extension + sizeof(Guid));
  if (!size) return std::nullopt;
  return AlignUp(*extension + *size, kFileAlignment);
}

RawSectionInVolume FindRawSectionInVolume(ByteView data, const Guid& name) {
  const auto volume = VolumeAt(data);
  const auto system = volume ? LoadAt<Guid>(*volume, kFileSystemOffset) : std::nullopt;
  if (system != kFileSystem2 && system != kFileSystem3) return {Outcome::Unsure};
  const std::optional<size_t> first = FirstFileOffset(*volume);
  if (!first || *first < kUsualVolumeHeaderSize || *first > volume->size())
    return {Outcome::Unsure};
  const bool erased_to_ones = *LoadAt<uint32_t>(*volume, kAttributesOffset) & kErasedToOnes;
  for (size_t offset = *first; offset < volume->size();) {
    const auto file = FvFile::Read(*volume, offset);
    if (!file) {
      const bool free = IsFreeSpace(volume->subspan(offset), erased_to_ones);
      return {free ? Outcome::Absent : Outcome::Unsure};
    }
    if (!IsComplete(*file, erased_to_ones)) return {Outcome::Unsure};
    if (file->name == name) return FirstRawSection(*file);
    offset = file->next;
  }
  return {Outcome::Absent};
}
