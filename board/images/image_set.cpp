#include "board/images/image_set.h"

#include "platform/base/byte_reader.h"

namespace {

ByteView served_pack;

struct IndexEntry {
  uint32_t id;
  uint32_t offset;
  uint32_t size;
};

std::optional<ByteView> FindImage(uint16_t id) {
  ByteReader in(served_pack);
  for (uint32_t count = in.U32(); count > 0 && in.Ok(); --count) {
    const auto entry = in.Read<IndexEntry>();
    if (in.Ok() && entry.id == id) return Slice(served_pack, entry.offset, entry.size);
  }
  return std::nullopt;
}

// The pack is part of the image, so there is nothing to open or to release.
Status EFIAPI CheckSet(const Guid* set) {
  if (!set) return Status::InvalidParameter;
  return *set == kSetupImageSet ? Status::Success : Status::NotFound;
}

Status EFIAPI GetImage(const Guid* set, uint16_t id, const void** data, size_t* size) {
  if (!data || !size) return Status::InvalidParameter;
  if (const Status status = CheckSet(set); IsError(status)) return status;
  const std::optional<ByteView> image = FindImage(id);
  if (!image) return Status::NotFound;
  *data = image->data();
  *size = image->size();
  return Status::Success;
}

// Each frame has an id of its own, and is stored as a picture like any other.
Status EFIAPI GetStripFrame(const Guid* set, uint16_t id, size_t /*strip_format*/, size_t /*frame*/,
                            const void** data, size_t* size) {
  return GetImage(set, id, data, size);
}

constexpr ImageResourceProtocol kProtocol = {.OpenSet = CheckSet,
                                             .GetImage = GetImage,
                                             .ReleaseSet = CheckSet,
                                             .GetStripFrame = GetStripFrame};

}  // namespace

const ImageResourceProtocol& ServeImageSet(ByteView pack) {
  served_pack = pack;
  return kProtocol;
}
