// A hash table from keys of any bytes to images.
#pragma once

#include "gfx/images/image.h"
#include "platform/base/bytes.h"

class ImageTable {
 public:
  ImageTable() = default;
  ImageTable(const ImageTable&) = delete;
  ImageTable& operator=(const ImageTable&) = delete;
  ~ImageTable();

  Ref<Image> Find(ByteView key) const;
  // Replaces the image of a key that is already there.
  void Store(ByteView key, Ref<Image> image);

 private:
  struct Item;

  Item* FindItem(ByteView key) const;

  Item* items_ = nullptr;
};
