// Decodes each picture once. A picture that cannot be had yields the default image,
// "file://invalid.png", or null when that is missing too; its name is tried again next time.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "gfx/images/image.h"
#include "platform/base/bytes.h"
#include "platform/uefi/guid.h"

class ImageTable;

class CImageCache {
 public:
  static CImageCache& GetInstance();

  CImageCache();
  ~CImageCache();

  Ref<Image> GetImageByPath(std::string_view path);
  // Id 0 names the firmware file `guid`. Other ids are cached by id alone, whatever the set.
  Ref<Image> GetImage(const Guid& guid, uint16_t id);
  // Copies premultiplied pixels and replaces the image that was kept under `key`. Rows that
  // `pixels` lacks stay transparent.
  Ref<Image> GetImageFromPixels(ByteView pixels, int width, int height, const Guid& key);

 private:
  Ref<Image> DefaultImage();

  std::unique_ptr<ImageTable> by_path_;
  std::unique_ptr<ImageTable> by_id_;
  std::unique_ptr<ImageTable> by_guid_;
  Ref<Image> default_image_;
  bool default_image_sought_ = false;
};
