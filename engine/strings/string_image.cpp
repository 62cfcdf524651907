#include "engine/strings/string_image.h"

#include <algorithm>
#include <string_view>

#include "engine/strings/hii_strings.h"
#include "engine/strings/text_metrics.h"
#include "platform/uefi/hii.h"

namespace {

// A line of printable characters that fits is as wide as its glyphs, whose widths are remembered.
// Anything else the font has to draw once to tell its size.
bool IsPlainLine(std::u16string_view text, size_t widest) {
  return std::ranges::none_of(text, [](char16_t character) { return character < u' '; }) &&
         GetStringColumns(text) * kGlyphWidth <= widest;
}

Status MeasureByDrawing(efi::HiiFont* font, const char16_t* text,
                        const efi::FontDisplayInfo& colours, uint16_t& width, uint16_t& height) {
  efi::ImageOutput* image = nullptr;
  efi::HiiRowInfo* rows = nullptr;
  size_t row_count = 0;
  const Status status = font->StringToImage(font, efi::HiiFont::kWrap, text, &colours, &image, 0, 0,
                                            &rows, &row_count, nullptr);
  if (IsError(status)) return status;
  const PoolPtr<efi::HiiRowInfo> owned_rows(rows);
  if (image) FreePoolAndClear(image->bitmap);
  FreePoolAndClear(image);
  if (!rows || row_count == 0) return Status::Unsupported;
  width = static_cast<uint16_t>(rows->line_width);
  height = static_cast<uint16_t>(rows->line_height);
  return Status::Success;
}

}  // namespace

Status RenderStringImage(const char16_t* text, efi::BltPixel foreground, efi::BltPixel background,
                         size_t widest, Picture& picture) {
  if (const Status status = LocateHiiProtocols(); IsError(status)) return status;
  efi::HiiFont* font = Hii().font;
  const efi::FontDisplayInfo colours{foreground, background, 0, {}};

  uint16_t width = 0;
  uint16_t height = kGlyphHeight;
  if (IsPlainLine(text, widest)) {
    width = static_cast<uint16_t>(GetStringColumns(text) * kGlyphWidth);
  } else if (const Status status = MeasureByDrawing(font, text, colours, width, height);
             IsError(status)) {
    return status;
  }
  const Status status = picture.Allocate(width, height);
  if (IsError(status)) return status;
  efi::ImageOutput target{width, height, {picture.Pixels().data()}};
  efi::ImageOutput* image = &target;
  return font->StringToImage(font, efi::HiiFont::kWrap, text, &colours, &image, 0, 0, nullptr,
                             nullptr, nullptr);
}
