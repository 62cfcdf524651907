#include "gfx/images/image_cache.h"

#include "gfx/images/image_decoder.h"
#include "gfx/images/image_loaders.h"

Ref<Image> CImageCache::GetImageByPath(std::string_view path) {
  const ByteView key = ElementBytes(path);
  if (Ref<Image> image = by_path_.Find(key)) return image;
  return StoreOrDefault(by_path_, key, LoadImageFromPath(path));
}

Ref<Image> CImageCache::GetImage(const Guid& guid, uint16_t id) {
  const bool is_file = id == 0;
  ImageTable& table = is_file ? by_guid_ : by_id_;
  const ByteView key = is_file ? BytesOf(guid) : BytesOf(id);
  if (Ref<Image> image = table.Find(key)) return image;
  return StoreOrDefault(table, key,
                        is_file ? LoadImageFromFvFile(guid) : LoadImageFromImageSet(guid, id));
}

Ref<Image> CImageCache::GetImageFromPixels(ByteView pixels, int width, int height,
                                           const Guid& key) {
  return StoreOrDefault(by_guid_, BytesOf(key),
                        pixels.empty() ? nullptr : ImageFromPixels(pixels, width, height));
}

Ref<Image> CImageCache::StoreOrDefault(ImageTable& table, ByteView key, Ref<Image> image) {
  if (image) {
    table.Store(key, image);
    return image;
  }
  // Sought only now, because the search opens every volume.
  if (!std::exchange(default_image_sought_, true))
    default_image_ = LoadImageFromPath("file://invalid.png");
  return default_image_;
}
