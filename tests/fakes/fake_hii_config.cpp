#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/pool.h"
#include "platform/base/text.h"
#include "tests/fakes/fake_hii.h"

namespace {

// The OFFSET and WIDTH elements seen so far.
struct Block {
  void Note(std::u16string_view element) {
    if (const auto digits = ConfigElement(element, u"OFFSET")) offset = ParseUnsigned(*digits, 16);
    if (const auto digits = ConfigElement(element, u"WIDTH")) width = ParseUnsigned(*digits, 16);
  }

  std::optional<uint64_t> offset;
  std::optional<uint64_t> width;
};

Status EFIAPI BlockToConfig(efi::HiiConfigRouting*, const char16_t* request, const uint8_t* bytes,
                            size_t size, char16_t** configuration, const char16_t** progress) {
  std::u16string answer;
  Block block;
  for (const std::u16string_view element : Split<char16_t>(request, u'&')) {
    *progress = element.data();
    answer.append(answer.empty() ? u"" : u"&").append(element);
    block.Note(element);
    if (!element.starts_with(u"WIDTH=")) continue;
    if (!block.offset || !block.width) return Status::InvalidParameter;
    if (!Fits(size, *block.offset, *block.width)) return Status::DeviceError;
    answer += u"&VALUE=";
    for (size_t i = *block.width; i-- > 0;) answer += Format(u"%02x", bytes[*block.offset + i]);
  }
  *progress = request + std::u16string_view(request).size();
  *configuration = CopyToPool(answer);
  return Status::Success;
}

Status EFIAPI ConfigToBlock(efi::HiiConfigRouting*, const char16_t* configuration, uint8_t* bytes,
                            size_t* size, const char16_t** progress) {
  Block block;
  size_t end = 0;
  for (const std::u16string_view element : Split<char16_t>(configuration, u'&')) {
    *progress = element.data();
    block.Note(element);
    const auto digits = ConfigElement(element, u"VALUE");
    if (!digits) continue;
    if (!block.offset || !block.width) return Status::InvalidParameter;
    end = std::max(end, *block.offset + *block.width);
    if (!Fits(*size, *block.offset, *block.width)) continue;
    Bytes value = BytesFromHex(*digits);
    std::ranges::reverse(value);
    CopyPadded({bytes + *block.offset, *block.width}, value);
  }
  *progress = configuration + std::u16string_view(configuration).size();
  const bool fitted = end <= *size;
  *size = fitted ? end - 1 : end;
  return fitted ? Status::Success : Status::BufferTooSmall;
}

}  // namespace

void ServeConfigBlocks(efi::HiiConfigRouting& routing) {
  routing.BlockToConfig = BlockToConfig;
  routing.ConfigToBlock = ConfigToBlock;
}

std::optional<std::u16string_view> ConfigElement(std::u16string_view text,
                                                 std::u16string_view key) {
  for (const std::u16string_view element : Split(text, u'&')) {
    if (element.starts_with(key) && element.substr(key.size()).starts_with(u'=')) {
      return element.substr(key.size() + 1);
    }
  }
  return std::nullopt;
}

Bytes BytesFromHex(std::u16string_view digits) {
  Bytes bytes((digits.size() + 1) / 2);
  for (size_t i = 0; i < digits.size(); ++i) {
    uint8_t& byte = bytes[(i + digits.size() % 2) / 2];
    byte = static_cast<uint8_t>(byte << 4 | HexDigitValue(digits[i]).value_or(0));
  }
  return bytes;
}
