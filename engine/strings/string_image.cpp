#include "engine/strings/string_image.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "engine/strings/hii_strings.h"
#include "engine/strings/text_metrics.h"
#include "platform/uefi/hii.h"

namespace {

bool IsPlainLine(std::u16string_view text) {
  return std::ranges::none_of(text, [](char16_t character) { return character < u' '; });
}

// A line of printable characters is drawn once, in room for glyphs of two columns each, and cut
// to the width that the font reports: asking the font for each glyph's width first costs more
// than the drawing. Unsupported when the line needs more room than that or than the widest.
Status DrawPlainLine(efi::HiiFont* font, const char16_t* text, const efi::FontDisplayInfo& colours,
                     size_t widest, Picture& picture) {
  constexpr size_t kWidestGlyph = 2 * kGlyphWidth;
  const std::u16string_view characters = text;
  // No glyph is narrower than a column.
  if (characters.size() * kGlyphWidth > widest) return Status::Unsupported;
  const auto room = static_cast<uint16_t>(
      std::min({widest, characters.size() * kWidestGlyph, size_t{UINT16_MAX}}));
  if (room == 0) return Status::Unsupported;
  std::vector<efi::BltPixel> line(size_t{room} * kGlyphHeight);
  efi::ImageOutput target{room, kGlyphHeight, {line.data()}};
  efi::ImageOutput* image = &target;
  efi::HiiRowInfo* rows = nullptr;
  size_t row_count = 0;
  const Status status = font->StringToImage(font, efi::HiiFont::kWrap, text, &colours, &image, 0, 0,
                                            &rows, &row_count, nullptr);
  const PoolPtr<efi::HiiRowInfo> owned_rows(rows);
  if (IsError(status)) return status;
  if (!rows || row_count != 1 || rows->end_index + 1 < characters.size() || rows->line_width == 0 ||
      rows->line_width > room) {
    return Status::Unsupported;
  }
  const auto width = static_cast<uint32_t>(rows->line_width);
  if (const Status allocated = picture.Allocate(width, kGlyphHeight); IsError(allocated)) {
    return allocated;
  }
  for (uint32_t y = 0; y < kGlyphHeight; ++y) {
    std::ranges::copy(std::span(line).subspan(size_t{y} * room, width), picture.Row(y).begin());
  }
  return Status::Success;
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

  if (IsPlainLine(text) && !IsError(DrawPlainLine(font, text, colours, widest, picture))) {
    return Status::Success;
  }
  // Anything else the font has to draw once to tell its size.
  uint16_t width = 0;
  uint16_t height = kGlyphHeight;
  if (const Status status = MeasureByDrawing(font, text, colours, width, height); IsError(status)) {
    return status;
  }
  const Status status = picture.Allocate(width, height);
  if (IsError(status)) return status;
  efi::ImageOutput target{width, height, {picture.Pixels().data()}};
  efi::ImageOutput* image = &target;
  return font->StringToImage(font, efi::HiiFont::kWrap, text, &colours, &image, 0, 0, nullptr,
                             nullptr, nullptr);
}
