#include "gfx/text/setup_fonts.h"

#include <algorithm>

#include "gfx/text/font_host.h"
#include "platform/base/firmware_files.h"

void LoadedFontTable::LoadSetupFonts() {
  Clear();
  for (const Guid& guid : {kTextFontFile, kSymbolFontFile, kEastAsianFontFile}) {
    const std::optional<PoolBuffer> file = ReadFvRawSection(guid);
    if (file && !file->empty()) Add(guid, *file);
  }
}

void LoadedFontTable::Add(const Guid& guid, ByteView file) {
  entries_.emplace_back(guid, FontHost::GetInstance().CreateTypefaceFromStream(file));
}

Typeface* LoadedFontTable::Choose(const std::optional<Guid>& guid) const {
  auto entry = guid ? std::ranges::find(entries_, *guid, &FontTableEntry::guid) : entries_.end();
  if (entry == entries_.end()) entry = entries_.begin();
  if (entry != entries_.end() && entry->typeface) return entry->typeface.Get();
  return FontHost::GetInstance().DefaultTypeface();
}
