#include "board/update/flash_driver.h"

#include "board/support/board_variables.h"
#include "platform/base/debug.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/base/variables.h"
#include "platform/protocols/flash_update.h"

namespace {

enum class FailingStep : uint32_t { None, Check, Update };

// The contents of the first file of the image's first volume; tools/make_update_image.py writes it.
struct ImageLabel {
  static constexpr size_t kOffset = 100;

  char model[32] = "TALON K300M-FIELDS/ZQ";
  char major_version[4] = "08";
  char minor_version[4] = "09";
  char date[12] = "02/28/2019";
  FailingStep failing_step = FailingStep::None;
  uint32_t crc = 0;  // Of the rest of the volume.
};

constexpr size_t kVolumeLengthOffset = 32;
constexpr uint32_t kBlockCount = 64;
constexpr size_t kMicrosecondsPerBlock = 40'000;

struct FlashDriver {
  ImageLabel label;
  uint32_t options = 0;
  uint32_t blocks_left = kBlockCount;
  FlashUpdateData data{};
} driver;

// The calls get no size. Setup has found this driver in a volume that lies inside the file, and
// nothing beyond that volume is read.
std::optional<ImageLabel> ReadLabel(const void* image) {
  const auto* start = static_cast<const uint8_t*>(image);
  const auto capsule = *LoadAt<FirmwareCapsuleHeader>({start, sizeof(FirmwareCapsuleHeader)}, 0);
  if (capsule.guid == FirmwareCapsuleHeader::kGuid) start += capsule.image_offset;
  const ByteView header(start, kVolumeLengthOffset + sizeof(uint64_t) + sizeof(uint32_t));
  if (AsciiFromBytes(header.last(sizeof(uint32_t))) != "_FVH") return std::nullopt;

  const ByteView volume(start, *LoadAt<uint64_t>(header, kVolumeLengthOffset));
  const auto label = LoadAt<ImageLabel>(volume, ImageLabel::kOffset);
  if (!label || !SameBytes(BytesOf(label->model), BytesOf(ImageLabel().model))) return std::nullopt;
  const ByteView rest = volume.subspan(ImageLabel::kOffset + sizeof(ImageLabel));
  uint32_t crc = 0;
  BootServices().CalculateCrc32(rest.data(), rest.size(), &crc);
  const bool terminated = !label->major_version[2] && !label->minor_version[2] && !label->date[10];
  return crc == label->crc && terminated ? label : std::nullopt;
}

uint32_t Fail(const char* reason) {
  driver.data.error = reason;
  return 1;
}

uint32_t EFIAPI Check(const void* image, FlashUpdateProtocol::Progress, size_t) {
  const auto label = ReadLabel(image);
  if (!label || label->failing_step == FailingStep::Check) {
    return Fail("The image is damaged, or is for another board.");
  }
  driver.label = *label;
  driver.blocks_left = kBlockCount;
  return 0;
}

uint32_t EFIAPI Update(const void* image, FlashUpdateProtocol::Progress progress, size_t mode) {
  DebugPrint("flash: update with options 0x%X and mode %d\n", driver.options, mode);
  if (Check(image, progress, mode) != 0) return 1;
  while (driver.blocks_left > 0) {
    if (driver.label.failing_step == FailingStep::Update && driver.blocks_left == kBlockCount / 2) {
      return Fail("A block of the flash could not be written.");
    }
    BootServices().Stall(kMicrosecondsPerBlock);
    --driver.blocks_left;
    progress();
  }
  const std::string version =
      Format("%a%a", driver.label.major_version, driver.label.minor_version);
  const Status status = WriteVariable(kRecordedVersionName, kBoardVariableGuid, efi::kVariableNvBs,
                                      TerminatedBytes(version));
  return IsError(status) ? Fail("The new version could not be recorded.") : 0;
}

constexpr FlashUpdateProtocol kProtocol{0, &driver.data, Update, Check};

}  // namespace

Status InstallFlashDriver() {
  DebugPrint("flash: driver started\n");
  driver = {};
  driver.data = {.major_version = driver.label.major_version,
                 .minor_version = driver.label.minor_version,
                 .date = driver.label.date,
                 .options = &driver.options,
                 .progress = &driver.blocks_left,
                 .model = driver.label.model,
                 .error = ""};
  efi::Handle handle = nullptr;
  return InstallProtocol(handle, kProtocol);
}
