/*
 * Decodes simple PNG files a few rows at a time. Start checks the whole file's structure, gathers
 * its compressed data and opens a zlib stream. Decode then takes each row through InflateRow,
 * Unfilter and StoreRow in that order, and Finish checks the end of the stream. Take yields an
 * image only after all of this has succeeded. Two row buffers swap roles, because a row's filter
 * may refer to the row above.
 */
#include "gfx/images/row_decoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>

#include "platform/base/byte_reader.h"
#include "platform/pictures/picture.h"

namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint8_t kTruecolour = 2;
constexpr uint8_t kIndexed = 3;
constexpr size_t kHeaderSize = 13;
constexpr size_t kMostPaletteEntries = 256;

enum class Filter : uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

uint32_t Opaque(uint8_t red, uint8_t green, uint8_t blue) {
  // Opaque(0x12, 0x34, 0x56) is 0xFF123456. At full alpha, plain and premultiplied colours are the
  // same.
  return kOpaque | uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
}

uint8_t PaethPredictor(int left, int above, int upper_left) {
  const int estimate = left + above - upper_left;
  const int to_left = std::abs(estimate - left);
  const int to_above = std::abs(estimate - above);
  const int to_upper_left = std::abs(estimate - upper_left);
  // The order of the comparisons settles ties and must match the encoder's. For left 6, above 12
  // and upper left 10 the estimate is 8, at distances 2, 4 and 2, and left wins.
  if (to_left <= to_above && to_left <= to_upper_left) return static_cast<uint8_t>(left);
  return static_cast<uint8_t>(to_above <= to_upper_left ? above : upper_left);
}

struct Chunk {
  uint32_t type;
  ByteView data;
};

// The array of 5 counts the terminating zero. Being constexpr, the result can serve as a case
// label.
constexpr uint32_t ChunkType(const char (&name)[5]) {
  return uint32_t{static_cast<uint8_t>(name[0])} << 24 |
         uint32_t{static_cast<uint8_t>(name[1])} << 16 |
         uint32_t{static_cast<uint8_t>(name[2])} << 8 | static_cast<uint8_t>(name[3]);
}

// Null at the end of the data, or for a chunk that is cut short or whose check fails.
std::optional<Chunk> ReadChunk(ByteReader& in) {
  const uint32_t length = in.BigU32();
  // The check covers the type and the data but not the length, so both are taken as one view and
  // split afterwards.
  const ByteView typed = in.Bytes(sizeof(uint32_t) + size_t{length});
  const uint32_t check = in.BigU32();
  if (!in.Ok() || crc32(0, typed.data(), static_cast<uInt>(typed.size())) != check) {
    return std::nullopt;
  }
  ByteReader type(typed);
  return Chunk{type.BigU32(), type.Rest()};
}

}  // namespace

std::unique_ptr<RowDecoder> RowDecoder::Start(ByteView file) {
  ByteReader in(file);
  if (!SameBytes(in.Bytes(sizeof(kSignature)), kSignature)) return nullptr;
  const std::optional<Chunk> header = ReadChunk(in);
  if (!header || header->type != ChunkType("IHDR") || header->data.size() != kHeaderSize) {
    return nullptr;
  }
  ByteReader fields(header->data);
  const uint32_t width = fields.BigU32();
  const uint32_t height = fields.BigU32();
  const uint8_t depth = fields.U8();
  const uint8_t colour_type = fields.U8();
  // These are the compression, filter and interlace methods. Without interlacing the rows come
  // from top to bottom, which decoding row by row relies on.
  const bool plain_coding = fields.U8() == 0 && fields.U8() == 0 && fields.U8() == 0;
  if (depth != 8 || (colour_type != kTruecolour && colour_type != kIndexed) || !plain_coding ||
      !Picture::IsSupportedSize(width, height)) {
    return nullptr;
  }

  std::unique_ptr<RowDecoder> decoder(new RowDecoder);
  decoder->pixel_bytes_ = colour_type == kTruecolour ? 3 : 1;
  for (bool ended = false; !ended;) {
    const std::optional<Chunk> chunk = ReadChunk(in);
    if (!chunk) return nullptr;
    switch (chunk->type) {
      case ChunkType("PLTE"):
        // An entry is three bytes, so 256 entries take at most 768.
        if (chunk->data.size() % 3 != 0 || chunk->data.size() > 3 * kMostPaletteEntries) {
          return nullptr;
        }
        for (size_t i = 0; i < chunk->data.size(); i += 3) {
          decoder->palette_.push_back(
              Opaque(chunk->data[i], chunk->data[i + 1], chunk->data[i + 2]));
        }
        break;
      case ChunkType("IDAT"):
        // The chunks may split the zlib stream at any byte, so their data is joined before
        // inflating.
        decoder->compressed_.insert(decoder->compressed_.end(), chunk->data.begin(),
                                    chunk->data.end());
        break;
      case ChunkType("IEND"):
        ended = true;
        break;
      default:
        // Transparency, gamma, colour profiles and the rest are DecodeImage's.
        return nullptr;
    }
  }
  // Without a palette an indexed picture has no colours to look up.
  if (colour_type == kIndexed && decoder->palette_.empty()) return nullptr;

  const auto info =
      SkImageInfo::MakeN32(static_cast<int>(width), static_cast<int>(height), kOpaque_SkAlphaType);
  if (!decoder->bitmap_.tryAllocPixels(info)) return nullptr;
  decoder->stream_ = std::make_unique<z_stream_s>();
  if (inflateInit(decoder->stream_.get()) != Z_OK) {
    // The destructor calls inflateEnd on a stream that is set, so one that failed to start is
    // dropped here.
    decoder->stream_.reset();
    return nullptr;
  }
  // zlib keeps this pointer between calls, so compressed_ must not grow or move from now on.
  decoder->stream_->next_in = decoder->compressed_.data();
  decoder->stream_->avail_in = static_cast<uInt>(decoder->compressed_.size());
  // A row starts with its filter byte: 100 truecolour pixels take 1 + 300 bytes.
  decoder->row_.resize(1 + width * decoder->pixel_bytes_);
  // Filters treat the row above the first one as zeros.
  decoder->previous_row_.assign(decoder->row_.size(), 0);
  return decoder;
}

RowDecoder::~RowDecoder() {
  if (stream_) inflateEnd(stream_.get());
}

// Whatever this decoder doubts it fails, and the page then decodes the picture itself.
bool RowDecoder::Decode(int rows) {
  for (int i = 0; i < rows && !done_ && next_row_ < bitmap_.height(); ++i) {
    // The steps stop at the first failure, which ends decoding for good; later calls just return
    // true.
    failed_ = !InflateRow() || !Unfilter() || !StoreRow();
    done_ = failed_;
    ++next_row_;
  }
  // Reached in the call that stores the last row, so Finish runs once.
  if (!done_ && next_row_ == bitmap_.height()) {
    failed_ = !Finish();
    done_ = true;
  }
  return done_;
}

Ref<Image> RowDecoder::Take() {
  return done_ && !failed_ ? MakeRef<Image>(bitmap_) : nullptr;
}

bool RowDecoder::InflateRow() {
  stream_->next_out = row_.data();
  stream_->avail_out = static_cast<uInt>(row_.size());
  // One call need not fill the row. When the input runs out, inflate reports Z_BUF_ERROR, which
  // fails the row, as does a stream that ends before the row is full.
  while (stream_->avail_out > 0 && !ended_) {
    const int result = inflate(stream_.get(), Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) return false;
    ended_ = result == Z_STREAM_END;
  }
  return stream_->avail_out == 0;
}

// The data must end with the last row, its check intact.
bool RowDecoder::Finish() {
  // The stream may already have ended while the last row was inflated; then it just must have no
  // bytes left over.
  if (ended_) return stream_->avail_in == 0;
  uint8_t spare = 0;
  stream_->next_out = &spare;
  stream_->avail_out = 1;
  // The last row can be full before zlib has read the end marker and checksum. The spare byte
  // gives it room to go on, and must stay unused: a byte written there would mean more data than
  // the picture has rows.
  return inflate(stream_.get(), Z_FINISH) == Z_STREAM_END && stream_->avail_out == 1 &&
         stream_->avail_in == 0;
}

bool RowDecoder::Unfilter() {
  uint8_t* const row = row_.data() + 1;
  const uint8_t* const above = previous_row_.data() + 1;
  const size_t size = row_.size() - 1;
  const size_t step = pixel_bytes_;
  switch (static_cast<Filter>(row_[0])) {
    case Filter::None:
      break;
    case Filter::Sub:
      // Adds the byte one pixel to the left, which must already be unfiltered, so the loop runs
      // from left to right. Sums wrap at 256: 200 + 100 gives 44.
      for (size_t i = step; i < size; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - step]);
      break;
    case Filter::Up:
      for (size_t i = 0; i < size; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i]);
      break;
    case Filter::Average:
      // The first pixel has no left neighbour, which counts as 0.
      for (size_t i = 0; i < step; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i] / 2);
      for (size_t i = step; i < size; ++i) {
        // The sum is formed as an int and does not wrap before it is halved: 200 and 101 give 150.
        row[i] = static_cast<uint8_t>(row[i] + (row[i - step] + above[i]) / 2);
      }
      break;
    case Filter::Paeth:
      // With left and upper left both 0, the predictor comes down to the byte above.
      for (size_t i = 0; i < step; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i]);
      for (size_t i = step; i < size; ++i) {
        row[i] =
            static_cast<uint8_t>(row[i] + PaethPredictor(row[i - step], above[i], above[i - step]));
      }
      break;
    default:
      return false;
  }
  // Keeps this row for the next one's filter without copying. The older row, now in row_, is
  // overwritten by the next InflateRow.
  std::swap(row_, previous_row_);
  return true;
}

// The unfiltered row is in previous_row_ now.
bool RowDecoder::StoreRow() {
  const std::span<const uint8_t> samples = std::span(previous_row_).subspan(1);
  uint32_t* pixels = bitmap_.getAddr32(0, next_row_);
  const auto width = static_cast<size_t>(bitmap_.width());
  if (pixel_bytes_ == 3) {
    for (size_t x = 0; x < width; ++x) {
      pixels[x] = Opaque(samples[3 * x], samples[3 * x + 1], samples[3 * x + 2]);
    }
    return true;
  }
  for (size_t x = 0; x < width; ++x) {
    // A palette may have fewer than 256 entries; with 4 of them, a sample of 4 fails the picture
    // instead of reading past the end.
    if (samples[x] >= palette_.size()) return false;
    pixels[x] = palette_[samples[x]];
  }
  return true;
}
