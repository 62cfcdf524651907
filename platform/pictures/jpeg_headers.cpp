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

// The tables defined so far, by their numbers. A later definition replaces an earlier one.
struct TableSlots {
  std::array<ByteView, kJpegQuantizationSlots> quantization;
  std::array<JpegHuffmanTable, kJpegHuffmanSlots> dc;
  std::array<JpegHuffmanTable, kJpegHuffmanSlots> ac;
};

// The numbers of the tables that a component uses: the frame gives its quantisation table, the
// scan its Huffman tables.
struct Selectors {
  uint8_t id = 0;
  uint8_t quantization = 0;
  uint8_t dc = 0;
  uint8_t ac = 0;
};

struct Parse {
  JpegHeaders headers;
  TableSlots slots;
  std::array<Selectors, kJpegColourComponents> selectors;
};

// The length counts itself.
ByteView ReadSegment(ByteReader& in) {
  const uint16_t length = in.BigU16();
  if (length < sizeof(length)) in.Fail();
  return in.Bytes(length - sizeof(length));
}

void ReadFrame(ByteReader& in, Parse& parse) {
  JpegHeaders& headers = parse.headers;
  const uint8_t sample_bits = in.U8();
  headers.height = in.BigU16();
  headers.width = in.BigU16();
  headers.components = in.U8();
  if (sample_bits != kSampleBits) in.Fail();
  if (headers.components != kJpegGreyComponents && headers.components != kJpegColourComponents)
    return in.Fail();
  for (int component = 0; component < headers.components; ++component) {
    Selectors& selectors = parse.selectors[component];
    selectors.id = in.U8();
    const uint8_t sampling = in.U8();
    selectors.quantization = in.U8();
    if (selectors.quantization >= kJpegQuantizationSlots) in.Fail();
    // A single component is coded a block at a time, whatever its sampling says.
    if (headers.components == kJpegGreyComponents) break;
    if (component == 0) headers.subsampled = sampling == kFourBlocks;
    if (sampling != kOneBlock && (component != 0 || sampling != kFourBlocks)) in.Fail();
  }
}

// One scan holds every component of the frame, in the frame's order.
void ReadScan(ByteReader& in, Parse& parse) {
  const uint8_t count = in.U8();
  if (count == 0 || count != parse.headers.components) return in.Fail();
  for (int component = 0; component < count; ++component) {
    Selectors& selectors = parse.selectors[component];
    const uint8_t id = in.U8();
    const uint8_t huffman = in.U8();
    selectors.dc = huffman >> 4;
    selectors.ac = huffman & kTableNumberMask;
    if (id != selectors.id || selectors.dc >= kJpegHuffmanSlots ||
        selectors.ac >= kJpegHuffmanSlots)
      in.Fail();
  }
}

void ReadQuantizationTables(ByteReader& in, TableSlots& slots) {
  while (!in.AtEnd()) {
    const uint8_t id = in.U8();
    const bool wide = id >> 4 != 0;
    const ByteView table = in.Bytes(wide ? 2 * kJpegBlockSize : kJpegBlockSize);
    // A table of 16-bit entries leaves its number without a table that can be used.
    if (const size_t number = id & kTableNumberMask; number < kJpegQuantizationSlots)
      slots.quantization[number] = wide ? ByteView() : table;
  }
}

void ReadHuffmanTables(ByteReader& in, TableSlots& slots) {
  while (!in.AtEnd()) {
    const uint8_t id = in.U8();
    JpegHuffmanTable table;
    table.counts = in.Bytes(JpegHuffmanTable::kMaxCodeLength);
    table.symbols = in.Bytes(std::accumulate(table.counts.begin(), table.counts.end(), size_t{0}));
    const size_t number = id & kTableNumberMask;
    if (number >= kJpegHuffmanSlots) continue;
    if (id >> 4 == kDcClass) slots.dc[number] = table;
    if (id >> 4 == kAcClass) slots.ac[number] = table;
  }
}

// Reads the segment after `marker`, and fails `file` when it is damaged or not supported.
void TakeSegment(uint8_t marker, ByteReader& file, Parse& parse) {
  ByteReader in(ReadSegment(file));
  switch (marker) {
    case kBaselineFrame:
      ReadFrame(in, parse);
      break;
    case kQuantizationTables:
      ReadQuantizationTables(in, parse.slots);
      break;
    case kHuffmanTables:
      ReadHuffmanTables(in, parse.slots);
      break;
    case kRestartInterval:
      parse.headers.restart_interval = in.BigU16();
      break;
    case kStartOfScan:
      ReadScan(in, parse);
      parse.headers.scan = file.Rest();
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

// The headers, with each component's tables as its selectors name them.
std::optional<JpegHeaders> Finish(Parse& parse) {
  JpegHeaders& headers = parse.headers;
  if (headers.width == 0 || headers.height == 0 || headers.scan.empty()) return std::nullopt;
  for (int component = 0; component < headers.components; ++component) {
    const Selectors& selectors = parse.selectors[component];
    JpegTables& tables = headers.tables[component];
    tables = {parse.slots.quantization[selectors.quantization], parse.slots.dc[selectors.dc],
              parse.slots.ac[selectors.ac]};
    if (!IsComplete(tables)) return std::nullopt;
  }
  return headers;
}

}  // namespace

std::optional<JpegHeaders> WalkJpegSegments(ByteView file) {
  ByteReader in(file);
  if (in.U8() != kJpegMarkerPrefix || in.U8() != kStartOfImage) return std::nullopt;
  Parse parse;
  while (!in.AtEnd()) {
    if (in.U8() != kJpegMarkerPrefix) return std::nullopt;
    const uint8_t marker = in.U8();
    if (marker != kStartOfImage) TakeSegment(marker, in, parse);
  }
  if (!in.Ok()) return std::nullopt;
  return Finish(parse);
}

std::optional<JpegHeaders> ScanJfifMarkers(ByteView file) {
  Parse parse;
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
      TakeSegment(marker, in, parse);
      if (!in.Ok()) return std::nullopt;
    }
  }
  if (!is_jfif) return std::nullopt;
  return Finish(parse);
}
