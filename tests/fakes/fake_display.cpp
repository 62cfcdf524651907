/*
 * Implements Graphics Output over a vector of 32-bit pixels that tests can read directly or save
 * as a PNG. Selecting a mode rebuilds the mode information and a zeroed pixel buffer of its size.
 * Blt requests arrive at Transfer, which checks them against that size, counts them and then fills
 * or copies row by row. A mode must be selected before pixels can be transferred, so Install
 * offers default modes if none were given.
 */
#include "tests/fakes/fake_display.h"

#include <zlib.h>

#include <algorithm>

#include "platform/base/pool.h"
#include "tests/fakes/fake_firmware.h"
#include "tests/fakes/host_files.h"
#include "tests/fakes/thunk.h"

namespace {

void AppendBigU32(Bytes& out, size_t value) {
  AppendValue(out, __builtin_bswap32(static_cast<uint32_t>(value)));
}

// The length counts the data alone, while the checksum covers type and data, so start is taken
// after the length. An empty IEND chunk has length 0 and a checksum over its four type bytes.
void AppendPngChunk(Bytes& png, std::string_view type, ByteView data) {
  AppendBigU32(png, data.size());
  const size_t start = png.size();
  AppendBytes(png, ElementBytes(type));
  AppendBytes(png, data);
  AppendBigU32(png, crc32_z(0, &png[start], png.size() - start));
}

}  // namespace

FakeDisplay::FakeDisplay() {
  QueryMode = kMethod<efi::GraphicsOutput, &FakeDisplay::Query>;
  SetMode = kMethod<efi::GraphicsOutput, &FakeDisplay::Select>;
  Blt = kMethod<efi::GraphicsOutput, &FakeDisplay::Transfer>;
  // mode points to state_, which in turn points to info_, so the object must stay where it is once
  // installed.
  mode = &state_;
}

efi::Handle FakeDisplay::Install() {
  if (modes_.empty()) OfferModes({{1024, 768}, {800, 600}});
  FakeHandles& handles = Firmware().handles;
  const efi::Handle handle = handles.AddPath(DevicePath().Append(efi::NodeKind::Pci, Bytes{0, 1}));
  return handles.Add<efi::GraphicsOutput>(*this, handle);
}

void FakeDisplay::OfferModes(std::vector<Resolution> modes) {
  modes_ = std::move(modes);
  Select(0);
}

void FakeDisplay::SavePng(const std::string& name) const {
  Bytes rows;
  for (size_t i = 0; i < pixels.size(); ++i) {
    // PNG wants a filter byte before each row, so a row of 1024 pixels takes 1 + 3 * 1024 = 3073
    // bytes.
    if (i % Width() == 0) rows.push_back(0);  // No filter.
    // Writes red, green and blue in that order and drops the top byte: 0x00FF8000 becomes FF 80
    // 00.
    for (const int shift : {16, 8, 0}) rows.push_back(static_cast<uint8_t>(pixels[i] >> shift));
  }
  // compressBound gives the worst case; compress2 then overwrites size with the true length, to
  // which the buffer is cut.
  uLongf size = compressBound(rows.size());
  Bytes compressed(size);
  compress2(compressed.data(), &size, rows.data(), rows.size(), Z_BEST_SPEED);
  compressed.resize(size);

  Bytes header;
  AppendBigU32(header, Width());
  AppendBigU32(header, Height());
  AppendBytes(header, Bytes{8, 2, 0, 0, 0});  // Eight bits each of red, green and blue.
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  AppendPngChunk(png, "IHDR", header);
  AppendPngChunk(png, "IDAT", compressed);
  AppendPngChunk(png, "IEND", {});
  WriteBuiltFile("screenshots/" + name + ".png", png);
}

efi::GraphicsModeInfo FakeDisplay::InfoOf(uint32_t number) const {
  const auto [width, height] = modes_[number];
  // The last width is the pixels per scan line: rows have no padding, as the indexing by y *
  // Width() + x requires.
  return {0, width, height, efi::PixelFormat::Bgrx, {}, width};
}

// The caller gets a pool copy of its own, which a later change of mode does not alter.
Status FakeDisplay::Query(uint32_t number, size_t* size, efi::GraphicsModeInfo** info) {
  if (number >= modes_.size()) return Status::InvalidParameter;
  *size = sizeof(**info);
  *info = static_cast<efi::GraphicsModeInfo*>(CopyToPool(BytesOf(InfoOf(number))));
  return Status::Success;
}

Status FakeDisplay::Select(uint32_t number) {
  if (number >= modes_.size()) return Status::Unsupported;
  // Width and Height read info_, so it must be set before the pixels are sized. Widening to size_t
  // keeps the product from being computed in 32 bits.
  info_ = InfoOf(number);
  state_ = {static_cast<uint32_t>(modes_.size()), number, &info_, sizeof(info_)};
  pixels.assign(size_t{Width()} * Height(), 0);
  return Status::Success;
}

Status FakeDisplay::Transfer(efi::BltPixel* buffer, efi::BltOperation operation, size_t source_x,
                             size_t source_y, size_t destination_x, size_t destination_y,
                             size_t width, size_t height, size_t row_bytes) {
  using enum efi::BltOperation;
  const auto on_screen = [&](size_t x, size_t y) {
    return Fits(Width(), x, width) && Fits(Height(), y, height);
  };
  const bool reads_screen = operation == VideoToBuffer || operation == VideoToVideo;
  const bool writes_screen = operation != VideoToBuffer;
  // A fill takes just the first pixel of buffer, so its source position is not checked. A refused
  // request leaves the counters as they were.
  if (width == 0 || height == 0 || (reads_screen && !on_screen(source_x, source_y)) ||
      (writes_screen && !on_screen(destination_x, destination_y))) {
    return Status::InvalidParameter;
  }
  ++blt_count;
  if (writes_screen) pixels_written += width * height;
  if (operation == VideoToBuffer) pixels_read += width * height;

  // The stride is in pixels: 400 bytes with 4-byte pixels make 100. Zero row_bytes means rows of
  // exactly width pixels.
  const size_t stride = row_bytes ? row_bytes / sizeof(*buffer) : width;
  const auto address = [&](bool screen, size_t x, size_t y) -> void* {
    if (screen) return &pixels[y * Width() + x];
    return buffer + y * stride + x;
  };
  for (size_t i = 0; i < height; ++i) {
    // Moving down must start at the bottom: to shift rows 0 to 2 down by one, row 2 goes to 3,
    // then 1 to 2, then 0 to 1. From the top, row 0 would overwrite row 1 before it was read.
    // Overlap within a row is left to memmove.
    const size_t row = destination_y > source_y ? height - 1 - i : i;  // The areas may overlap.
    void* to = address(writes_screen, destination_x, destination_y + row);
    if (operation == VideoFill) {
      std::fill_n(static_cast<uint32_t*>(to), width, *LoadAt<uint32_t>(BytesOf(*buffer), 0));
    } else {
      std::memmove(to, address(reads_screen, source_x, source_y + row), width * sizeof(*buffer));
    }
  }
  return Status::Success;
}
