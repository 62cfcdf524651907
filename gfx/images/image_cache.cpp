/*
 * Looks a picture up in one of three tables, by path, id or GUID, and on a miss loads it and
 * passes it through StoreOrDefault. The two ahead methods fill the id table before a page asks, so
 * that GetImage then finds the picture there. ahead_ holds a single unfinished picture, which
 * GetImage completes if its id is the one wanted.
 */
#include "gfx/images/image_cache.h"

#include <algorithm>
#include <limits>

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
  // When finishing fails, the result is null and the loader below decodes the file from its start.
  if (Ref<Image> image = is_file ? nullptr : FinishAhead(id))
    return StoreOrDefault(table, key, image);
  return StoreOrDefault(table, key,
                        is_file ? LoadImageFromFvFile(guid) : LoadImageFromImageSet(guid, id));
}

bool CImageCache::DecodeAhead(const Guid& set, uint16_t id, int rows) {
  if (id == 0 || by_id_.Find(BytesOf(id))) return true;
  if (!ahead_ || ahead_->id != id) {
    // Asking for another id gives up the rows decoded so far for the previous one.
    ahead_.reset();
    const std::optional<ByteView> file = ReadImageFromImageSet(set, id);
    std::unique_ptr<RowDecoder> decoder = file ? RowDecoder::Start(*file) : nullptr;
    // The page decodes it when it asks.
    if (!decoder) return true;
    ahead_ = DecodingAhead{id, std::move(decoder)};
  }
  if (!ahead_->decoder->Decode(rows)) return false;
  // Decode also returns true on failure; Take is then null, nothing is stored, and GetImage falls
  // back to the loader.
  if (Ref<Image> image = ahead_->decoder->Take()) by_id_.Store(BytesOf(id), image);
  ahead_.reset();
  return true;
}

bool CImageCache::DecodeWholeAhead(const Guid& set, uint16_t id) {
  if (id == 0 || by_id_.Find(BytesOf(id)) || std::ranges::count(not_decoded_ahead_, id) > 0)
    return false;
  if (Ref<Image> image = LoadImageFromImageSet(set, id)) {
    by_id_.Store(BytesOf(id), image);
  } else {
    // Remembering the id keeps repeated calls from trying it again. GetImage does not consult this
    // list.
    not_decoded_ahead_.push_back(id);
  }
  return true;
}

Ref<Image> CImageCache::FinishAhead(uint16_t id) {
  if (!ahead_ || ahead_->id != id) return nullptr;
  ahead_->decoder->Decode(std::numeric_limits<int>::max());
  Ref<Image> image = ahead_->decoder->Take();
  ahead_.reset();
  return image;
}

Ref<Image> CImageCache::GetImageFromPixels(ByteView pixels, int width, int height,
                                           const Guid& key) {
  // Empty pixels, or a failed allocation, yield the default image and leave the table's entry for
  // `key` as it was.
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
