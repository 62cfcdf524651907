// Decodes each picture once. A picture that cannot be had yields the default image,
// "file://invalid.png", or null when that is missing too; its name is tried again next time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "gfx/images/image.h"
#include "gfx/images/image_table.h"
#include "gfx/images/row_decoder.h"
#include "gfx/run/run_part.h"
#include "platform/base/bytes.h"
#include "platform/uefi/guid.h"

class CImageCache {
 public:
  static CImageCache& GetInstance() { return RunPart<CImageCache>::Get(); }

  Ref<Image> GetImageByPath(std::string_view path);
  // Id 0 names the firmware file `guid`. Other ids are cached by id alone, whatever the set.
  Ref<Image> GetImage(const Guid& guid, uint16_t id);
  // Copies premultiplied pixels and replaces the image that was kept under `key`. Rows that
  // `pixels` lacks stay transparent.
  Ref<Image> GetImageFromPixels(ByteView pixels, int width, int height, const Guid& key);

  // Decodes up to `rows` more rows of a picture of an image set, which a page is going to ask for;
  // GetImage finishes it. True once it is cached, or cannot be decoded ahead.
  bool DecodeAhead(const Guid& set, uint16_t id, int rows);
  // The same for a small picture, decoded whole as a page would decode it. False when there was
  // nothing to do: it is cached, or it was tried before and left to the page.
  bool DecodeWholeAhead(const Guid& set, uint16_t id);

 private:
  struct DecodingAhead {
    uint16_t id;
    std::unique_ptr<RowDecoder> decoder;
  };

  // The picture decoded ahead, once it is whole.
  Ref<Image> FinishAhead(uint16_t id);

  Ref<Image> StoreOrDefault(ImageTable& table, ByteView key, Ref<Image> image);

  ImageTable by_path_;
  ImageTable by_id_;
  ImageTable by_guid_;
  Ref<Image> default_image_;
  bool default_image_sought_ = false;
  std::optional<DecodingAhead> ahead_;
  std::vector<uint16_t> not_decoded_ahead_;
};
