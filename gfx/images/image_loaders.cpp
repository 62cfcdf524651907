/*
 * Gets the encoded bytes of a picture from a path, a firmware file or the image resource protocol,
 * and hands them to DecodeImage. The first two sources return a buffer that is owned here and
 * released after decoding. The third returns a view of memory that the protocol provides, which
 * RowDecoder can also be started on.
 */
#include "gfx/images/image_loaders.h"

#include "gfx/files/open_file.h"
#include "gfx/images/image_decoder.h"
#include "platform/base/firmware_files.h"
#include "platform/base/protocols.h"
#include "platform/protocols/image_resource.h"

namespace {

constexpr size_t kMaxImageFileSize = 64 << 20;

// The ids of two strips of animation frames follow each other.
constexpr uint16_t kFirstStripId = 2385;
constexpr uint16_t kFramesPerStrip = 30;
constexpr uint16_t kStripCount = 2;
constexpr size_t kStripFormat = 28;

Ref<Image> DecodeIfRead(const std::optional<PoolBuffer>& file) {
  // The image has pixels of its own, so the file's buffer may be released once this returns.
  return file ? DecodeImage(*file) : nullptr;
}

}  // namespace

Ref<Image> LoadImageFromPath(std::string_view path) {
  return DecodeIfRead(ReadWholeFile(path, kMaxImageFileSize));
}

Ref<Image> LoadImageFromFvFile(const Guid& file) {
  return DecodeIfRead(ReadFvRawSection(file));
}

std::optional<ByteView> ReadImageFromImageSet(const Guid& set, uint16_t id) {
  const auto* resources = LocateProtocol<ImageResourceProtocol>();
  if (!resources) return std::nullopt;

  const void* data = nullptr;
  size_t size = 0;
  // The strips cover ids 2385 to 2444. Id 2420 is 35 past the first, so it asks for frame 35 % 30
  // = 5, in the second strip.
  const bool in_strip = id >= kFirstStripId && id < kFirstStripId + kStripCount * kFramesPerStrip;
  const Status status =
      in_strip ? resources->GetStripFrame(&set, id, kStripFormat,
                                          (id - kFirstStripId) % kFramesPerStrip, &data, &size)
               : resources->GetImage(&set, id, &data, &size);
  if (IsError(status) || !data) return std::nullopt;
  return ByteView(static_cast<const uint8_t*>(data), size);
}

Ref<Image> LoadImageFromImageSet(const Guid& set, uint16_t id) {
  const std::optional<ByteView> file = ReadImageFromImageSet(set, id);
  return file ? DecodeImage(*file) : nullptr;
}
