#include <algorithm>

#include "platform/base/pool.h"
#include "platform/uefi/console.h"
#include "tests/fakes/fake_firmware.h"

namespace {

constexpr size_t kGlyphHeight = 19;
constexpr efi::FontDisplayInfo kSystemFont{{0x98, 0x98, 0x98}};

size_t GlyphWidth(char16_t character) {
  if (character < u' ' || character >= efi::kNarrowChar) return 0;
  return character >= 0x2E80 ? 16 : 8;
}

efi::ImageOutput* NewImage(size_t width, size_t height) {
  efi::ImageOutput image{static_cast<uint16_t>(width), static_cast<uint16_t>(height)};
  image.bitmap = static_cast<efi::BltPixel*>(CopyToPool(Bytes(width * height * 4)));
  return static_cast<efi::ImageOutput*>(CopyToPool(BytesOf(image)));
}

void Fill(efi::ImageOutput& image, bool on_screen, size_t x, size_t y, size_t width,
          efi::BltPixel color) {
  if (on_screen) {
    image.screen->Blt(image.screen, &color, efi::BltOperation::VideoFill, 0, 0, x, y, width,
                      kGlyphHeight, 0);
    return;
  }
  for (size_t row = y; row < std::min<size_t>(y + kGlyphHeight, image.height); ++row) {
    std::fill_n(image.bitmap + row * image.width + x, width, color);
  }
}

Status EFIAPI StringToImage(efi::HiiFont*, uint32_t flags, const char16_t* text,
                            const efi::FontDisplayInfo* font, efi::ImageOutput** image, size_t x,
                            size_t y, efi::HiiRowInfo** rows, size_t* row_count, size_t*) {
  if (!text || !image) return Status::InvalidParameter;
  if (!font) font = &kSystemFont;
  Firmware().hii.rendered.push_back({text, font->foreground});
  if (!*image) *image = NewImage(800, 600);
  const std::u16string_view characters = text;
  efi::HiiRowInfo row{0, characters.size() - 1, kGlyphHeight, 0, 0};
  for (const char16_t character : characters) {
    const size_t width = GlyphWidth(character);
    if (!Fits((*image)->width, x + row.line_width, width)) break;
    Fill(**image, (flags & efi::HiiFont::kDirectToScreen) != 0, x + row.line_width, y, width,
         character == u' ' ? font->background : font->foreground);
    row.line_width += width;
  }
  if (rows) *rows = static_cast<efi::HiiRowInfo*>(CopyToPool(BytesOf(row)));
  if (row_count) *row_count = 1;
  return Status::Success;
}

Status EFIAPI GetGlyph(efi::HiiFont*, char16_t character, const efi::FontDisplayInfo*,
                       efi::ImageOutput** image, size_t* baseline) {
  if (!image || *image) return Status::InvalidParameter;
  const size_t width = GlyphWidth(character);
  *image = NewImage(std::max<size_t>(width, 8), kGlyphHeight);
  if (baseline) *baseline = 0;
  return width == 0 ? Status::WarnUnknownGlyph : Status::Success;
}

}  // namespace

void ServeFakeFont(efi::HiiFont& font) {
  font.StringToImage = StringToImage;
  font.GetGlyph = GetGlyph;
}
