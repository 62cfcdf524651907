/*
 * Maps byte keys to images with uthash, whose items form a linked list as well as a hash; items_
 * is its head, null when empty.
 */
#include "gfx/images/image_table.h"

#include "platform/base/debug.h"

// Must precede the include, or uthash falls back to its own default, which exits.
#define uthash_fatal(reason) Panic(reason)
#include <uthash.h>

struct ImageTable::Item {
  Bytes key;
  Ref<Image> image;
  UT_hash_handle hh{};
};

ImageTable::~ImageTable() {
  Item* item = items_;
  // This frees the hash's own memory but not the items, whose next links stay usable for the loop
  // below.
  HASH_CLEAR(hh, items_);
  while (item) delete std::exchange(item, static_cast<Item*>(item->hh.next));
}

ImageTable::Item* ImageTable::FindItem(ByteView key) const {
  Item* item = nullptr;
  HASH_FIND(hh, items_, key.data(), key.size(), item);
  return item;
}

Ref<Image> ImageTable::Find(ByteView key) const {
  const Item* item = FindItem(key);
  return item ? item->image : nullptr;
}

void ImageTable::Store(ByteView key, Ref<Image> image) {
  Item* item = FindItem(key);
  if (!item) {
    item = new Item{ToVector(key), nullptr};
    // The hash points into the item's key, which must not change from here on.
    HASH_ADD_KEYPTR(hh, items_, item->key.data(), item->key.size(), item);
  }
  item->image = std::move(image);
}
