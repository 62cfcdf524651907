#include "engine/strings/string_image.h"

#include "engine/strings/hii_strings.h"
#include "platform/uefi/hii.h"

Status RenderStringImage(const char16_t* text, efi::BltPixel foreground, efi::BltPixel background,
                         Picture& picture) {
  if (const Status status = LocateHiiProtocols(); IsError(status)) return status;
  efi::HiiFont* font = Hii().font;
  const efi::FontDisplayInfo colours{foreground, background, 0, {}};

  // Only by drawing the text once, into an image of its own, does the font tell its size.
  efi::ImageOutput* image = nullptr;
  efi::HiiRowInfo* rows = nullptr;
  size_t row_count = 0;
  Status status = font->StringToImage(font, efi::HiiFont::kWrap, text, &colours, &image, 0, 0,
                                      &rows, &row_count, nullptr);
  if (IsError(status)) return status;
  const PoolPtr<efi::HiiRowInfo> owned_rows(rows);
  if (image) FreePoolAndClear(image->bitmap);
  FreePoolAndClear(image);
  if (!rows || row_count == 0) return Status::Unsupported;

  const auto width = static_cast<uint16_t>(rows->line_width);
  const auto height = static_cast<uint16_t>(rows->line_height);
  status = picture.Allocate(width, height);
  if (IsError(status)) return status;
  efi::ImageOutput target{width, height, {picture.Pixels().data()}};
  image = &target;
  return font->StringToImage(font, efi::HiiFont::kWrap, text, &colours, &image, 0, 0, nullptr,
                             nullptr, nullptr);
}
