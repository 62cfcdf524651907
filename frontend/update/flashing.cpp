#include "frontend/update/flashing.h"

#include "engine/strings/hii_strings.h"
#include "frontend/board/board_identity.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/update/flash_screen.h"
#include "platform/base/events.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/console_control.h"

namespace {

constexpr size_t kPauseAfterWriteMicroseconds = 500'000;
constexpr uint64_t kResetDelay = Seconds(5);
constexpr uint16_t kPostCodePort = 0x80;
constexpr uint8_t kResetFailedCode = 0x55;

// The first call locks the keyboard, the next unlocks it. Either way waiting keys are dropped.
void ToggleInputLock(bool thorough_reset) {
  if (auto* console = LocateProtocol<ConsoleControlProtocol>()) {
    console->LockStdIn(console, BuiltInBoardIdentity().flash_lock_password);
  }
  if (auto* input = SystemTable().console_in) input->Reset(input, thorough_reset);
}

// Returns what went wrong. No key or click is handled until it returns.
std::optional<std::u16string> RunFlashUpdate(ByteView image) {
  ToggleInputLock(false);
  ShowFlashProgressPage();
  auto error = WriteFirmwareImage(image, ShowFlashProgress);
  if (!error) BootServices().Stall(kPauseAfterWriteMicroseconds);
  ToggleInputLock(true);
  if (error) EndFlashProgress();
  return error;
}

void EFIAPI ResetSystemOnTimer(efi::Event, void*) {
  RuntimeServices().ResetSystem(efi::ResetType::Cold, Status::Success, 0, nullptr);
}

[[noreturn]] void AnnounceAndReset() {
  efi::Event timer = nullptr;
  CreateTimer(timer, ResetSystemOnTimer, nullptr, efi::TimerDelay::Relative, kResetDelay,
              efi::Tpl::Notify);
  RunMessageBox(u"", EngineString(StringId::UpdateSucceeded));
  ResetMachineForGood();
}

}  // namespace

void ResetMachineForGood() {
  ResetSystemOnTimer(nullptr, nullptr);
  for (;;) WritePort(kPostCodePort, kResetFailedCode);
}

std::optional<FirmwareInfo> PrepareFirmwareImage(ByteView image) {
  if (IsError(LoadFlashDriver(image))) {
    ShowMessageBoxIds(StringId::IkoFlash, StringId::NotUefiBios);
    return std::nullopt;
  }
  auto info = ValidateFirmwareImage(image);
  if (info) {
    ShowNewBiosInfo(*info);
  } else {
    ShowMessageBoxIds(StringId::IkoFlash, StringId::NotProperBios);
  }
  return info;
}

std::u16string DescribeFirmware(const FirmwareInfo& info) {
  return Format(EngineString(StringId::BiosInformation), info.model, info.version, info.date);
}

void FlashAndReset(ByteView image) {
  const auto error = RunFlashUpdate(image);
  if (!error) AnnounceAndReset();
  ShowMessageBoxIdText(StringId::BiosUpdateFailed, *error);
}

void FlashFromCapsule() {
  const ByteView image = FindFirmwareUpdateCapsule();
  if (!image.empty() && !IsError(LoadFlashDriver(image)) && ValidateFirmwareImage(image) &&
      !RunFlashUpdate(image)) {
    AnnounceAndReset();
  }
  RunMessageBox(u"", EngineString(StringId::CapsuleUpdateFailed));
}
