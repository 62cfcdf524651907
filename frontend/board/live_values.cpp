/*
 * Turns a prompt token into text: a register field of one memory channel, or the voltage of a
 * rail. The platform code decides which table is searched and how the register is reached, since
 * DCT and UMC controllers have different layouts and access paths. IsLiveValueItem and
 * FormatLiveValue search the same tables, so a new row makes a question both recognized and
 * readable. The hardware access is stateful: a DCT channel must be selected before its registers
 * are read, and indirect registers need their index written before the data. A value that cannot
 * be read becomes empty text.
 */
#include "frontend/board/live_values.h"

#include <algorithm>
#include <span>

#include "frontend/board/platform_code.h"
#include "frontend/board/system_info.h"
#include "platform/base/firmware.h"
#include "platform/base/format.h"
#include "platform/hardware/memory_controller.h"
#include "platform/protocols/voltage_reading.h"

namespace {

struct RegisterFieldRow {
  // The mask is applied after the shift, so it is written right-aligned. For {0x7DF, 0x2A0, 0,
  // 0x7FF, 16}, channel 1 shifts by 0 + 1 * 16 and keeps eleven bits. Where shift_per_channel is
  // 0, the channel makes no difference here.
  uint32_t Extract(uint32_t value, uint8_t channel) const {
    return (value >> (shift + channel * shift_per_channel)) & mask;
  }

  uint16_t prompt_token;
  uint32_t offset;
  uint8_t shift;
  uint16_t mask;
  uint8_t shift_per_channel = 0;  // Where one register holds the fields of both channels.
};

// Tokens such as 0x7D3 also stand in kUmcFields with other offsets, so the platform must be known
// before a table is searched.
constexpr RegisterFieldRow kDctFields[] = {
    {0x7D3, 0x200, 0, 0x1F},    {0x7D5, 0x200, 8, 0x1F},  {0x7D7, 0x200, 16, 0x1F},
    {0x7D9, 0x200, 24, 0x3F},   {0x801, 0x94, 20, 0x1},   {0x7DB, 0x204, 0, 0x7F},
    {0x828, 0x204, 24, 0xF},    {0x82A, 0x204, 8, 0xF},   {0x830, 0x204, 12, 0xF},
    {0x7DD, 0x20C, 8, 0xF},     {0x832, 0x20C, 12, 0xF},  {0x826, 0x20C, 0, 0x1F},
    {0x82C, 0x22C, 0, 0x1F},    {0x82E, 0x204, 16, 0x3F}, {0x7DF, 0x2A0, 0, 0x7FF, 16},
    {0x83C, 0x218, 30, 0x3},    {0x83E, 0x218, 24, 0xF},  {0x840, 0x218, 16, 0xF},
    {0x842, 0x218, 8, 0xF},     {0x844, 0x218, 0, 0xF},   {0x846, 0x21C, 28, 0xF},
    {0x848, 0x21C, 24, 0xF},    {0x84A, 0x21C, 16, 0x1F}, {0x84C, 0x21C, 8, 0x1F},
    {0x867, 0x214, 16, 0xF},    {0x869, 0x214, 8, 0xF},   {0x86B, 0x214, 0, 0xF},
    {0x86D, 0x20C, 20, 0x7FF},  {0x865, 0x94, 15, 0x1},   {0x86F, 0x208, 20, 0x3FF},
    {0x871, 0x208, 0, 0xFFFF},  {0x873, 0x220, 8, 0x3F},  {0x875, 0x220, 0, 0xF},
    {0x877, 0x224, 24, 0xFF},   {0x879, 0x224, 8, 0xF},   {0x87B, 0x224, 0, 0x1F},
    {0x87D, 0x228, 0, 0xFF, 8}, {0x881, 0x22C, 24, 0xFF},
};

// Their offsets go into the indirect index register.
constexpr RegisterFieldRow kDctDriveFields[] = {
    {0x803, 0x3041, 0, 0x3F},   {0x804, 0x209041, 0, 0x3F}, {0x805, 0x4041, 0, 0x3F},
    {0x806, 0x102041, 0, 0x3F}, {0x807, 0x10041, 0, 0x7F},  {0x808, 0x18041, 0, 0x7F},
    {0x809, 0x1B04D, 0, 0xF},
};

// The offsets count from the base of the channel's own controller, which FormatUmcValue adds.
constexpr RegisterFieldRow kUmcFields[] = {
    {0x7D3, 0x204, 0, 0x3F},   {0x7D7, 0x208, 16, 0x3F},  {0x7D9, 0x204, 8, 0x7F},
    {0x84E, 0x204, 16, 0x3F},  {0x850, 0x204, 24, 0x3F},  {0x830, 0x20C, 8, 0x1F},
    {0x82A, 0x20C, 0, 0x1F},   {0x883, 0x208, 0, 0xFF},   {0x885, 0x20C, 0, 0x1F},
    {0x887, 0x20C, 8, 0x1F},   {0x889, 0x210, 0, 0x7F},   {0x88B, 0x214, 8, 0x1F},
    {0x88D, 0x214, 16, 0x7F},  {0x88F, 0x218, 0, 0x7F},   {0x891, 0x21C, 20, 0xFFF},
    {0x893, 0x220, 24, 0xF},   {0x895, 0x224, 24, 0xF},   {0x897, 0x260, 0, 0x7FF},
    {0x899, 0x260, 11, 0x7FF}, {0x89B, 0x260, 22, 0x3FF}, {0x89D, 0x214, 0, 0x3F},
    {0x89F, 0x20C, 24, 0x1F},  {0x8A1, 0x228, 8, 0x1F},   {0x8A3, 0x228, 0, 0xF},
    {0x8A5, 0x224, 16, 0xF},   {0x8A7, 0x224, 8, 0xF},    {0x8A9, 0x224, 0, 0xF},
    {0x8AB, 0x220, 16, 0xF},   {0x8AD, 0x220, 8, 0xF},    {0x8AF, 0x220, 0, 0xF},
    {0x8B1, 0x254, 24, 0x1F},
};

struct VoltageRow {
  uint16_t prompt_token;
  Guid rail;
};

// These rows hold for every platform code. A token that is also in the platform's register table
// would be taken as a PerChannel item, because that table is searched first.
constexpr VoltageRow kVoltages[] = {
    {0x72B, VoltageReadingProtocol::kCoreRail},
    {0x745, "6AFC9097-9A43-4BDC-80BF-487167967DB8"_guid},
    {0x78E, VoltageReadingProtocol::kMemoryRail},
    {0x791, "D9E31335-3EAE-43A0-927D-353E730E9C02"_guid},
    {0x794, "7A820971-026C-4413-8509-D128274A2B7B"_guid},
    {0x797, "100B7135-7E0D-4F78-A011-5CBD6839E92A"_guid},
    {0x79B, "9655D846-8F47-4C1C-BC18-97C1837393AE"_guid},
    {0x7A3, "BA096440-09FB-4703-A9FB-10EF9CA40778"_guid},
    {0x7A5, "B5C460EC-F065-4B46-A46C-57A579B0BDA3"_guid},
};

// The resistance is text because some values have a fraction, such as 53.3.
struct Impedance {
  uint8_t code;
  std::u16string_view ohms;
};

constexpr Impedance kCommandImpedances[] = {
    {0x01, u"120"}, {0x03, u"60"}, {0x07, u"40"}, {0x0F, u"30"}, {0x1F, u"24"}, {0x3F, u"20"},
};

// Kept apart from the command table because the same code means different resistances: 0x0F is 30
// ohms there and 80 here.
constexpr Impedance kDataImpedances[] = {
    {0x01, u"480"},  {0x04, u"240"},  {0x05, u"160"},  {0x0C, u"120"},  {0x0D, u"96"},
    {0x0F, u"80"},   {0x15, u"68"},   {0x30, u"60"},   {0x31, u"53.3"}, {0x34, u"48"},
    {0x35, u"43.6"}, {0x70, u"40"},   {0x71, u"36.9"}, {0x74, u"34.3"}, {0x75, u"32"},
    {0x7C, u"30"},   {0x7D, u"28.2"}, {0x7F, u"26.7"},
};

constexpr uint16_t kCommandRatePrompt = 0x801;  // Its bit is 0 for one clock.
// Splits kDctDriveFields by token: 0x803 to 0x806 use the command impedances, 0x807 and above the
// data impedances. A new row must fall on the right side of this limit.
constexpr uint16_t kFirstDataDrivePrompt = 0x807;

constexpr uint32_t kUmcClockRatio = 0x200;  // 0 while the channel has no memory.
constexpr uint32_t kUmcClockRatioMask = 0x7F;

// Also the number of polls, as each one stalls for one microsecond.
constexpr int kIndirectWaitMicroseconds = 1000;

// FormatUmcValue indexes this array with the channel or with 1 - channel, and both stay in range
// only for two controllers.
static_assert(std::size(smn::kControllers) == kMemoryChannels);

template <typename Row, size_t kCount>
const Row* FindRow(const Row (&rows)[kCount], uint16_t prompt_token) {
  // The first match wins, so a second row with the same token would never be found.
  const Row* row = std::ranges::find(rows, prompt_token, &Row::prompt_token);
  return row == std::end(rows) ? nullptr : row;
}

// Depends on the order of the enumerators: the codes 2 to 4 are UMC, while Unknown, Dct and any
// code above 4 are not.
bool HasUmc(PlatformCode code) {
  return code >= PlatformCode::SwappedUmc && code <= PlatformCode::LaterUmc;
}

uint32_t ReadDct(uint32_t offset) {
  return ReadMmio<uint32_t>(dct::Address(offset));
}

// Returns whether the channel has memory.
bool SelectDct(uint8_t channel) {
  // The other bits of the register are kept. The channel is put in unshifted, so it must fit the
  // select mask; FormatLiveValue lets only 0 and 1 through.
  const uint32_t others = ReadMmio<uint32_t>(dct::kSelect) & ~dct::kSelectMask;
  WriteMmio<uint32_t>(dct::kSelect, others | channel);
  // These reads already go to the channel just selected. One chip select register that is not zero
  // is enough to count as memory.
  return std::ranges::any_of(dct::kChipSelects, ReadDct);
}

// Writes the index, waits for the ready bit, and only then reads the data. When the bit does not
// come in time the result is nothing, which FormatDctDriveValue turns into empty text.
std::optional<uint32_t> ReadDctIndirect(uint32_t index) {
  WriteMmio<uint32_t>(dct::Address(dct::kIndirectIndex), index);
  for (int waited = 0; waited < kIndirectWaitMicroseconds; ++waited) {
    if (ReadDct(dct::kIndirectIndex) & dct::kIndirectReady) return ReadDct(dct::kIndirectData);
    BootServices().Stall(1);
  }
  return std::nullopt;
}

uint32_t ReadDctTimingValue(const RegisterFieldRow& field, uint8_t channel) {
  const uint32_t value = field.Extract(ReadDct(field.offset), channel);
  // The command rate is stored as clocks minus one, so 0 shows as 1 and 1 as 2.
  return field.prompt_token == kCommandRatePrompt ? value + 1 : value;
}

std::u16string FormatDctDriveValue(const RegisterFieldRow& field, uint8_t channel) {
  const std::optional<uint32_t> value = ReadDctIndirect(field.offset);
  if (!value) return {};
  std::span<const Impedance> known = kCommandImpedances;
  if (field.prompt_token >= kFirstDataDrivePrompt) known = kDataImpedances;
  const auto found = std::ranges::find(known, field.Extract(*value, channel), &Impedance::code);
  // A code missing from the table shows as 0, unlike a failed read, which shows nothing. For token
  // 0x807, a field value of 0x30 shows as 60.
  return Format(u"%5s", found == known.end() ? u"0" : found->ohms);
}

std::u16string FormatDctValue(uint16_t prompt_token, uint8_t channel) {
  // Must come before both lookups below, as the direct and the indirect reads alike depend on the
  // selected channel.
  if (!SelectDct(channel)) return {};
  if (const auto* field = FindRow(kDctFields, prompt_token)) {
    return Format(u"%5d", ReadDctTimingValue(*field, channel));
  }
  const auto* field = FindRow(kDctDriveFields, prompt_token);
  return field ? FormatDctDriveValue(*field, channel) : u"";
}

// The data register shows whatever the index register points to, so no other index may be written
// between these two steps.
uint32_t ReadSmn(uint32_t address) {
  WriteMmio<uint32_t>(smn::kIndex, address);
  return ReadMmio<uint32_t>(smn::kData);
}

std::u16string FormatUmcValue(uint16_t prompt_token, uint8_t channel, bool swapped) {
  // With SwappedUmc, channel 0 reads controller 1 and channel 1 reads controller 0.
  const uint32_t controller = smn::kControllers[swapped ? 1 - channel : channel];
  const auto* field = FindRow(kUmcFields, prompt_token);
  // The token is checked first, so an unknown one causes no register access. The clock ratio is
  // read from the same controller as the field, after any swap.
  if (!field || (ReadSmn(controller + kUmcClockRatio) & kUmcClockRatioMask) == 0) return {};
  return Format(u"%5d", field->Extract(ReadSmn(controller + field->offset), channel));
}

std::u16string FormatChannelValue(uint16_t prompt_token, uint8_t channel) {
  const PlatformCode code = ReadPlatformCode();
  if (code == PlatformCode::Dct) return FormatDctValue(prompt_token, channel);
  if (!HasUmc(code)) return u"";
  return FormatUmcValue(prompt_token, channel, code == PlatformCode::SwappedUmc);
}

std::u16string FormatVoltage(uint16_t prompt_token) {
  const VoltageRow* row = FindRow(kVoltages, prompt_token);
  // A token without a row is formatted as zero volts, not as empty text.
  return FormatVolts(row ? static_cast<int64_t>(ReadRailVoltage(row->rail)) : 0, u"V");
}

// Must choose the tables by the same platform codes as FormatChannelValue, or a question would be
// recognized but stay empty.
bool HasRegisterField(PlatformCode code, uint16_t prompt_token) {
  if (HasUmc(code)) return FindRow(kUmcFields, prompt_token);
  return code == PlatformCode::Dct &&
         (FindRow(kDctFields, prompt_token) || FindRow(kDctDriveFields, prompt_token));
}

}  // namespace

std::optional<LiveValueKind> IsLiveValueItem(uint16_t prompt_token) {
  if (HasRegisterField(ReadPlatformCode(), prompt_token)) return LiveValueKind::PerChannel;
  if (FindRow(kVoltages, prompt_token)) return LiveValueKind::Voltage;
  return std::nullopt;
}

std::u16string FormatLiveValue(uint16_t prompt_token, LiveValue value) {
  switch (value.kind) {
    case LiveValueKind::PerChannel:
      // Guards the controller array and the DCT select bits, both of which use the channel
      // unchecked.
      if (value.channel >= kMemoryChannels) return {};
      return FormatChannelValue(prompt_token, value.channel);
    case LiveValueKind::Voltage:
      return FormatVoltage(prompt_token);
  }
  return {};
}
