#include "platform/pictures/jpeg_headers.h"

#include <numeric>

#include "platform/base/byte_reader.h"

namespace {

enum Marker : uint8_t {
  kBaselineFrame = 0xC0,
  kHuffmanTables = 0xC4,
  kFirstRestart = 0xD0,
  kLastRestart = 0xD7,
  kStartOfImage = 0xD8,
  kStartOfScan = 0xDA,
  kQuantizationTables = 0xDB,
  kRestartInterval = 0xDD,
  kFirstApplication = 0xE0,
  kComment = 0xFE,
};

constexpr uint8_t kSampleBits = 8;
constexpr uint8_t kOneBlock = 0x11;
constexpr uint8_t kFourBlocks = 0x22;
constexpr uint8_t kJfifSignature[] = {'J', 'F', 'I', 'F', 0};

// A table's id byte has its class (or its precision) in the upper half and its number in the lower.
constexpr uint8_t kTableNumberMask = 0x0F;
constexpr uint8_t kDcClass = 0;
constexpr uint8_t kAcClass = 1;

JpegTables* TablesFor(JpegHeaders& headers, uint8_t id) {
  const uint8_t number = id & kTableNumberMask;
  if (number > 1) return nullptr;
  return number == 0 ? &headers.luma : &headers.chroma;
}

// The length counts itself.
ByteView ReadSegment(ByteReader& in) {
  const uint16_t length = in.BigU16();
  if (length < sizeof(length)) in.Fail();
  return in.Bytes(length - sizeof(length));
}

void ReadFrame(ByteReader& in, JpegHeaders& headers) {
  const uint8_t sample_bits = in.U8();
  headers.height = in.BigU16();
  headers.width = in.BigU16();
  headers.components = in.U8();
  if (sample_bits != kSampleBits) in.Fail();
  // A single component is coded a block at a time, whatever its sampling says.
  if (headers.components == kJpegGreyComponents) return;
  if (headers.components != kJpegColourComponents) in.Fail();
  for (int component = 0; component < kJpegColourComponents; ++component) {
    in.Skip(1);  // Its id.
    const uint8_t sampling = in.U8();
    in.Skip(1);  // Its table.
    if (component == 0) headers.subsampled = sampling == kFourBlocks;
    if (sampling != kOneBlock && (component != 0 || sampling != kFourBlocks)) in.Fail();
  }
}

void ReadQuantizationTables(ByteReader& in, JpegHeaders& headers) {
  while (!in.AtEnd()) {
    const uint8_t id = in.U8();
    const bool wide = id >> 4 != 0;
    const ByteView table = in.Bytes(wide ? 2 * kJpegBlockSize : kJpegBlockSize);
    if (JpegTables* tables = TablesFor(headers, id); tables && !wide) tables->quantization = table;
  }
}

void ReadHuffmanTables(ByteReader& in, JpegHeaders& headers) {
  while (!in.AtEnd()) {
    const uint8_t id = in.U8();
    JpegHuffmanTable table;
    table.counts = in.Bytes(JpegHuffmanTable::kMaxCodeLength);
    table.symbols = in.Bytes(std::accumulate(table.counts.begin(), table.counts.end(), size_t{0}));
    JpegTables* tables = TablesFor(headers, id);
    if (tables && id >> 4 == kDcClass) tables->dc = table;
    if (tables && id >> 4 == kAcClass) tables->ac = table;
  }
}

// Reads the segment after `marker`, and fails `file` when it is damaged or not supported.
void TakeSegment(uint8_t marker, ByteReader& file, JpegHeaders& headers) {
  ByteReader in(ReadSegment(file));
  switch (marker) {
    case kBaselineFrame:
      ReadFrame(in, headers);
      break;
    case kQuantizationTables:
      ReadQuantizationTables(in, headers);
      break;
    case kHuffmanTables:
      ReadHuffmanTables(in, headers);
      break;
    case kRestartInterval:
      headers.restart_interval = in.BigU16();
      break;
    case kStartOfScan:
      // One scan holds every component of the frame.
      if (const uint8_t count = in.U8(); count == 0 || count != headers.components) in.Fail();
      headers.scan = file.Rest();
      break;
    default:
      const bool skippable = (marker >= kFirstApplication && marker <= kComment) ||
                             (marker >= kFirstRestart && marker <= kLastRestart);
      if (!skippable) in.Fail();
  }
  if (!in.Ok()) file.Fail();
}

bool IsComplete(const JpegTables& tables) {
  return !tables.quantization.empty() && !tables.dc.counts.empty() && !tables.ac.counts.empty();
}

bool IsComplete(const JpegHeaders& headers) {
  const bool needs_chroma = headers.components == kJpegColourComponents;
  return headers.width != 0 && headers.height != 0 && !headers.scan.empty() &&
         IsComplete(headers.luma) && (!needs_chroma || IsComplete(headers.chroma));
}

}  // namespace

std::optional<JpegHeaders> WalkJpegSegments(ByteView file) {
  ByteReader in(file);
  if (in.U8() != kJpegMarkerPrefix || in.U8() != kStartOfImage) return std::nullopt;
  JpegHeaders headers;
  while (!in.AtEnd()) {
    if (in.U8() != kJpegMarkerPrefix) return std::nullopt;
    const uint8_t marker = in.U8();
    if (marker != kStartOfImage) TakeSegment(marker, in, headers);
  }
  if (!in.Ok() || !IsComplete(headers)) return std::nullopt;
  return headers;
}

std::optional<JpegHeaders> ScanJfifMarkers(ByteView file) {
  JpegHeaders headers;
  bool is_jfif = false;
  for (size_t i = 0; i + 1 < file.size(); ++i) {
    if (file[i] != kJpegMarkerPrefix) continue;
    const uint8_t marker = file[i + 1];
    if (marker == kJpegEndOfImage) break;
    if (marker == kRestartInterval) return std::nullopt;

    ByteReader in(file.subspan(i + 2));
    if (marker == kFirstApplication) {
      is_jfif |=
          SameBytes(ByteReader(ReadSegment(in)).Bytes(sizeof(kJfifSignature)), kJfifSignature);
    } else if (marker == kBaselineFrame || marker == kHuffmanTables ||
               marker == kQuantizationTables || marker == kStartOfScan) {
      TakeSegment(marker, in, headers);
      if (!in.Ok()) return std::nullopt;
    }
  }
  if (!is_jfif || !IsComplete(headers)) return std::nullopt;
  return headers;
}
