// Decodes each picture once. A picture that cannot be had yields the default image,
// "file://invalid.png", or null when that is missing too; its name is tried again next time.
#pragma once

#include <cstdint>
#include <string_view>

#include "gfx/images/image.h"
#include "gfx/images/image_table.h"
#include "platform/base/bytes.h"
#include "platform/uefi/guid.h"

class CImageCache {
 public:
  static CImageCache& GetInstance();

  Ref<Image> GetImageByPath(std::string_view path);
  // Id 0 names the firmware file `guid`. Other ids are cached by id alone, whatever the set.
  Ref<Image> GetImage(const Guid& guid, uint16_t id);
  // Copies premultiplied pixels and replaces the image that was kept under `key`. Rows that
  // `pixels` lacks stay transparent.
  Ref<Image> GetImageFromPixels(ByteView pixels, int width, int height, const Guid& key);

 private:
  Ref<Image> StoreOrDefault(ImageTable& table, ByteView key, Ref<Image> image);

  ImageTable by_path_;
  ImageTable by_id_;
  ImageTable by_guid_;
  Ref<Image> default_image_;
  bool default_image_sought_ = false;
};
