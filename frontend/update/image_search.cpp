#include "frontend/update/image_search.h"

#include <lzma.h>

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/protocols.h"
#include "platform/base/scope.h"
#include "platform/protocols/flash_update.h"
#include "platform/uefi/sections.h"

namespace {

constexpr Guid kFlashDriverFile = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"_guid;

constexpr int kMaxDepth = 12;
constexpr size_t kMaxDecodedSize = size_t{128} << 20;  // Of all sections together.

constexpr size_t kVolumeStep = 4096;

constexpr uint8_t kNotCompressed = 0;
constexpr uint8_t kStandardCompression = 1;
constexpr size_t kLzmaPropertiesSize = 5;

// The file names the protocol that is called, so only those that do extract sections are allowed.
constexpr Guid kExtractionProtocols[] = {
    "EE4E5898-3914-4259-9D6E-DC7BD79403CF"_guid,  // LZMA.
    "D42AE6BD-1352-4BFB-909A-CA72A6EAE889"_guid,  // LZMA with an x86 filter.
    "A31280AD-481E-41B6-95E8-127F4C984779"_guid,  // A variant of the standard compression.
    "3D532050-5CDA-4FD0-879E-0F7F630D5AFB"_guid,  // Brotli.
    "FC1BCDB0-7D31-49AA-936A-A4600D9DD083"_guid,  // CRC-32.
    "A7717414-C616-4977-9420-844712A735BF"_guid,  // RSA-2048 over SHA-256.
};

}  // namespace

std::optional<ByteView> ImageSearch::FindFlashDriver(ByteView image) {
  const auto capsule = LoadAt<FirmwareCapsuleHeader>(image, 0);
  if (capsule && capsule->guid == FirmwareCapsuleHeader::kGuid &&
      capsule->capsule_size == image.size()) {
    if (capsule->image_offset >= image.size()) return std::nullopt;
    image = image.subspan(capsule->image_offset);
  }
  const auto file = FindFileInFv(image, kFlashDriverFile);
  if (!file || file->type == FvFile::kRawType || file->type == FvFile::kPadType)
    return std::nullopt;
  return FindSection(file->contents, efi::SectionType::Pe32);
}

std::optional<FvFile> ImageSearch::FindFileInFv(ByteView data, const Guid& name) {
  const ScopedValue nested(depth_, depth_ + 1);
  while (!data.empty() && depth_ <= kMaxDepth) {
    const auto volume = VolumeAt(data);
    if (const auto file = volume ? FindFileInVolume(*volume, name) : std::nullopt) return file;
    data = data.subspan(volume ? volume->size() : std::min(kVolumeStep, data.size()));
  }
  return std::nullopt;
}

std::optional<FvFile> ImageSearch::FindFileInVolume(ByteView volume, const Guid& name) {
  const std::optional<size_t> first = FirstFileOffset(volume);
  if (!first) return std::nullopt;
  for (auto file = FvFile::Read(volume, *first); file; file = FvFile::Read(volume, file->next)) {
    if (file->name == name) return file;
    if (file->type != FvFile::kVolumeImageType) continue;
    const auto inner = FindSection(file->contents, efi::SectionType::FirmwareVolumeImage);
    if (const auto found = inner ? FindFileInFv(*inner, name) : std::nullopt) return found;
  }
  return std::nullopt;
}

std::optional<ByteView> ImageSearch::FindSection(ByteView sections, efi::SectionType type) {
  const ScopedValue nested(depth_, depth_ + 1);
  if (depth_ > kMaxDepth) return std::nullopt;
  for (auto section = FvSection::Read(sections, 0); section;
       section = FvSection::Read(sections, section->next)) {
    if (section->type == type) return section->contents;
    if (section->type == efi::SectionType::GuidDefined) {
      if (const auto inner = ExtractSection(*section)) return FindSection(*inner, type);
    } else if (section->type == efi::SectionType::Compression) {
      const auto inner = DecompressSection(*section);
      if (const auto found = inner ? FindSection(*inner, type) : std::nullopt) return found;
    }
  }
  return std::nullopt;
}

std::optional<ByteView> ImageSearch::DecompressSection(const FvSection& section) {
  ByteReader in(section.contents);
  in.Skip(sizeof(uint32_t));
  const uint8_t compression = in.U8();
  const ByteView packed = in.Rest();
  if (!in.Ok()) return std::nullopt;
  if (compression == kNotCompressed) return packed;
  return compression == kStandardCompression ? DecodeStandard(packed) : DecodeLzma(packed);
}

std::optional<ByteView> ImageSearch::ExtractSection(const FvSection& section) {
  ByteReader in(section.contents);
  const Guid definition = in.ReadGuid();
  const size_t data_offset = in.U16();
  in.Skip(sizeof(uint16_t));
  // The protocol gets no size, and trusts this offset.
  const size_t header_size = section.whole.size() - in.Remaining();
  if (!in.Ok() || data_offset < header_size || data_offset >= section.whole.size()) {
    return std::nullopt;
  }
  if (std::ranges::count(kExtractionProtocols, definition) == 0) return std::nullopt;
  auto* extractor = LocateProtocol<efi::GuidedSectionExtraction>(definition);
  void* data = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  if (!extractor || decoded_size_ >= kMaxDecodedSize ||
      IsError(extractor->ExtractSection(extractor, section.whole.data(), &data, &size,
                                        &authentication))) {
    return std::nullopt;
  }
  decoded_size_ += size;
  return buffers_.emplace_back(data, size);
}

std::optional<ByteView> ImageSearch::DecodeStandard(ByteView packed) {
  auto* decoder = LocateProtocol<efi::Decompress>();
  const auto packed_size = static_cast<uint32_t>(packed.size());
  uint32_t size = 0;
  uint32_t scratch_size = 0;
  if (!decoder ||
      IsError(decoder->GetInfo(decoder, packed.data(), packed_size, &size, &scratch_size))) {
    return std::nullopt;
  }
  const PoolBuffer* decoded = NewBuffer(size);
  const PoolBuffer* scratch = NewBuffer(scratch_size);
  if (!decoded || !scratch ||
      IsError(decoder->Decode(decoder, packed.data(), packed_size, decoded->data(), size,
                              scratch->data(), scratch_size))) {
    return std::nullopt;
  }
  return *decoded;
}

std::optional<ByteView> ImageSearch::DecodeLzma(ByteView packed) {
  const auto size = LoadAt<uint32_t>(packed, kLzmaPropertiesSize);
  const PoolBuffer* decoded = size ? NewBuffer(*size) : nullptr;
  lzma_stream stream = LZMA_STREAM_INIT;
  if (!decoded || lzma_alone_decoder(&stream, kMaxDecodedSize) != LZMA_OK) return std::nullopt;
  stream.next_in = packed.data();
  stream.avail_in = packed.size();
  stream.next_out = decoded->data();
  stream.avail_out = decoded->size();
  const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
  const bool complete = (result == LZMA_STREAM_END || result == LZMA_OK) && stream.avail_out == 0;
  lzma_end(&stream);
  return complete ? std::optional<ByteView>(*decoded) : std::nullopt;
}

PoolBuffer* ImageSearch::NewBuffer(size_t size) {
  if (!Fits(kMaxDecodedSize, decoded_size_, size)) return nullptr;
  auto buffer = PoolBuffer::Allocate(size);
  if (!buffer) return nullptr;
  decoded_size_ += size;
  return &buffers_.emplace_back(std::move(*buffer));
}
