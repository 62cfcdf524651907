#include "engine/security/hdd_prompt.h"

#include <algorithm>

#include "engine/base/engine_state.h"
#include "engine/base/hooks.h"
#include "engine/post/graphics.h"
#include "engine/post/post_keys.h"
#include "engine/post/post_screen.h"
#include "engine/post/text_screen.h"
#include "engine/security/hdd_list.h"
#include "engine/security/password_box.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/text_metrics.h"
#include "platform/base/debug.h"
#include "platform/base/events.h"

namespace {

constexpr Guid kPromptStartEvent = "8E8D584A-6E32-44BF-B96E-1D2707C4EB5C"_guid;
constexpr Guid kPromptEndEvent = "E22AF903-FD6F-4D22-94CE-F849C614C345"_guid;
constexpr uint32_t kErrorDriveLocked = 0x03051004;

constexpr size_t kPasswordLength = sizeof(DrivePassword);
// A drive stops listening after five wrong passwords. Two are kept for the master password.
constexpr int kUserAttempts = 3;
constexpr int kAllAttempts = 5;

class DrivePrompt {
 public:
  explicit DrivePrompt(HddSecurityDevice& drive) : drive_(drive) {}

  void Run() {
    DrawBox(StringId::PressEscForMasterPassword);
    ShowLine(field_.row + 1, StringId::PressEscForMasterPassword);
    const Outcome user = Ask(DrivePasswordKind::User, kUserAttempts);
    if (user == Outcome::Unlocked || user == Outcome::Expired) return;
    if (user == Outcome::Refused) Tell(StringId::InvalidPassword);

    if (const auto flags = drive_.PasswordFlags()) {
      if (!(*flags & HddSecurityProtocol::kMasterPasswordSet)) return;
      ClearTextScreen();
      DrawBox(StringId::EnterDriveMasterPassword);
      const Outcome master = Ask(DrivePasswordKind::Master, kAllAttempts);
      if (master == Outcome::Unlocked || master == Outcome::Expired) return;
    }
    Tell(StringId::DriveIsLocked);
    ReportStatusCode(efi::kErrorCode | efi::kErrorMajor, kErrorDriveLocked);
  }

 private:
  enum class Outcome { Unlocked, Refused, Skipped, Expired };

  Outcome Ask(DrivePasswordKind kind, int last_attempt) {
    while (attempts_ < last_attempt) {
      if (drive_.SecurityStatus().value_or(0) & HddSecurityProtocol::kAttemptsExpired) {
        Tell(StringId::PowerCycleToUnlock);
        return Outcome::Expired;
      }
      const Outcome outcome = AskOnce(kind);
      if (outcome != Outcome::Refused) return outcome;
      if (++attempts_ < last_attempt) Tell(StringId::InvalidPassword);
    }
    return Outcome::Refused;
  }

  Outcome AskOnce(DrivePasswordKind kind) {
    ShowLine(field_.row - 1, kind == DrivePasswordKind::User ? StringId::EnterDriveUserPassword
                                                             : StringId::EnterDriveMasterPassword);
    std::array<char16_t, kPasswordLength + 1> typed{};
    Outcome outcome = Outcome::Skipped;
    if (!IsError(ReadPasswordInput(typed, field_))) {
      const Status status = UnlockDrive(typed.data(), drive_, kind);
      outcome = IsError(status) ? Outcome::Refused : Outcome::Unlocked;
    }
    Wipe(MutableBytesOf(typed));
    return outcome;
  }

  void DrawBox(StringId widest_text) {
    width_ = std::max(kPasswordLength, GetStringColumns(EngineString(widest_text)));
    field_ = DrawPasswordBox(DriveNameToken(drive_), width_);
  }

  void ShowLine(size_t row, StringId text) const {
    ShowPasswordMessage(width_, Token(text), {field_.column, row}, /*wait_for_enter=*/false);
  }

  void Tell(StringId message) {
    if (GetStringColumns(EngineString(message)) > width_) DrawBox(message);
    ShowPasswordMessage(width_, Token(message), field_, /*wait_for_enter=*/true);
  }

  HddSecurityDevice& drive_;
  PasswordField field_;
  size_t width_ = 0;
  int attempts_ = 0;
};

void PromptHddPassword(HddSecurityDevice& drive) {
  RunPostKeyCheckHook();
  ResetConsoleInput();
  SignalNamedEvent(kPromptStartEvent);
  DrivePrompt(drive).Run();
  SignalNamedEvent(kPromptEndEvent);
  ClearTextScreen();
  ClearConsole(kWhiteOnBlack);
}

}  // namespace

void RunHddPasswordPrompts() {
  const auto needs_prompt = [](const HddSecurityDevice& drive) {
    return drive.locked && !drive.handled;
  };
  BuildHddSecurityList();
  HddSecurityState& state = SecuredDrives();
  if (state.frozen || std::ranges::none_of(state.drives, needs_prompt)) return;

  const auto picture = ReadWholeScreen();
  auto text = SaveTextScreen();
  for (HddSecurityDevice& drive : state.drives) {
    if (!needs_prompt(drive)) continue;
    drive.handled = true;
    PromptHddPassword(drive);
  }
  RestoreTextScreen(std::move(text));
  if (Engine().quiet_boot_active) SetConsoleMode(ConsoleControlProtocol::Mode::Graphics);
  if (picture) WriteWholeScreen(*picture);
}
