#include "engine/boot/option_formats.h"

#include "platform/base/byte_reader.h"
#include "platform/base/load_option.h"
#include "platform/base/text.h"
#include "platform/uefi/console.h"

std::optional<uint16_t> ParseOptionNumber(std::u16string_view name, std::u16string_view prefix) {
  constexpr size_t kDigits = 4;
  if (name.size() != prefix.size() + kDigits) return std::nullopt;
  if (!EqualsIgnoringAsciiCase(name.substr(0, prefix.size()), prefix)) return std::nullopt;
  return ParseUnsigned(name.substr(prefix.size()), 16);
}

std::optional<BootOption> ParseBootOption(ByteView bytes) {
  auto stored = ParseLoadOption(bytes);
  if (!stored) return std::nullopt;
  return BootOption{
      .attributes = stored->attributes,
      .description = std::move(stored->description),
      .device_path = std::move(stored->path),
      .second_path = DevicePath::Parse(stored->further_paths).value_or(DevicePath()),
      .optional_data = std::move(stored->optional_data),
  };
}

std::optional<KeyOptionRecord> ParseKeyOption(ByteView bytes) {
  constexpr uint32_t kMenuKey = 0x100;
  constexpr uint32_t kSystemRequestKey = 0x200;
  // One bit each, from kFirstModifierBit up.
  constexpr uint32_t kModifiers[] = {efi::kAnyShift, efi::kAnyControl, efi::kAnyAlt,
                                     efi::kAnyLogo,  kMenuKey,         kSystemRequestKey};
  constexpr unsigned kFirstModifierBit = 8;
  constexpr unsigned kKeyCountShift = 30;

  ByteReader in(bytes);
  const uint32_t key_data = in.U32();
  KeyOptionRecord key{.shift_state = efi::kShiftStateValid};
  key.boot_option_crc = in.U32();
  key.boot_option = in.U16();
  for (size_t i = 0; i < std::size(kModifiers); ++i) {
    if (key_data >> (kFirstModifierBit + i) & 1) key.shift_state |= kModifiers[i];
  }
  for (uint32_t i = 0; i < key_data >> kKeyCountShift; ++i) {
    key.scan_code |= in.U16();
    key.character |= in.U16();
  }
  return in.Ok() ? std::optional(key) : std::nullopt;
}
