#include "engine/boot/load_option.h"

#include "platform/base/byte_reader.h"
#include "platform/base/text.h"
#include "platform/uefi/console.h"

std::optional<uint16_t> ParseOptionNumber(std::u16string_view name, std::u16string_view prefix) {
  constexpr size_t kDigits = 4;
  if (name.size() != prefix.size() + kDigits) return std::nullopt;
  if (!EqualsIgnoringAsciiCase(name.substr(0, prefix.size()), prefix)) return std::nullopt;
  return ParseUnsigned(name.substr(prefix.size()), 16);
}

std::optional<BootOption> ParseLoadOption(ByteView bytes) {
  ByteReader in(bytes);
  BootOption option;
  option.attributes = in.U32();
  const uint16_t paths_size = in.U16();
  option.description = in.Ucs2UntilNul();
  const ByteView paths = in.Bytes(paths_size);
  auto path = DevicePath::Parse(paths);
  if (!in.Ok() || !path) return std::nullopt;
  option.second_path = DevicePath::Parse(paths.subspan(path->View().size())).value_or(DevicePath());
  option.device_path = std::move(*path);
  option.optional_data = ToVector(in.Rest());
  return option;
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
