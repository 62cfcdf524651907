#include "engine/security/boot_password.h"

#include <algorithm>
#include <array>

#include "engine/base/hooks.h"
#include "engine/base/post_protocol.h"
#include "engine/post/post_keys.h"
#include "engine/post/post_screen.h"
#include "engine/post/text_screen.h"
#include "engine/security/engine_setup.h"
#include "engine/security/password_box.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/text_metrics.h"
#include "platform/base/debug.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/base/variables.h"
#include "platform/protocols/post_requests.h"

namespace {

constexpr Guid kPromptStartEvent = "073E7E01-2611-4E85-B896-A3B6767CBA00"_guid;
constexpr Guid kUserLevelEvent = "AB1404CA-4801-4208-98BF-30D521DAD4D3"_guid;
constexpr Guid kFullAccessEvent = "541D5A75-95EE-43C7-9E5D-2394DC486249"_guid;
constexpr Guid kPromptFailedEvent = "D69240C0-DD40-4F2D-9863-4848DA6E615F"_guid;
constexpr Guid kPromptEndEvent = "B9B038B0-E2B6-4AAB-9435-4165ECFED032"_guid;

constexpr Guid kSystemAccessGuid = "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid;
constexpr Guid kCheckUserPasswordGuid = "EF08280A-BC68-491B-AB3B-592562DAE583"_guid;

constexpr uint32_t kProgressInputWait = 0x03051006;
constexpr uint32_t kErrorInvalidPassword = 0x03051001;

constexpr size_t kTries = 3;
constexpr size_t kLength = EngineSetup::kPasswordLength;

struct TypedPassword {
  ~TypedPassword() { Wipe(MutableBytesOf(buffer)); }

  std::span<char16_t> Characters() { return std::span(buffer).first(kLength); }
  bool Matches(const EngineSetup::Password& stored) {
    return !IsAllZero(stored) && SameBytes(ElementBytes(Characters()), stored);
  }

  std::array<char16_t, kLength + 1> buffer{};
};

// Setup stores only the encoded form; other tools may have stored the upper-cased text.
AccessLevel LevelGrantedBy(TypedPassword& typed) {
  TypedPassword encoded = typed;
  RunPasswordTransformHook(encoded.Characters());
  UpcaseAsciiLetters(typed.Characters());
  const auto matches = [&](const EngineSetup::Password& stored) {
    return typed.Matches(stored) || encoded.Matches(stored);
  };

  const EngineSetupCopy setup;
  if (matches(setup->administrator_password)) return AccessLevel::Full;
  if (!matches(setup->user_password)) return AccessLevel::None;
  return IsAllZero(setup->administrator_password) ? AccessLevel::Full : AccessLevel::User;
}

PasswordField DrawPrompt() {
  const size_t width = std::max(kLength, GetStringColumns(EngineString(StringId::InvalidPassword)));
  return DrawPasswordBox(Token(StringId::EnterPassword), width);
}

void ShowRefusal(PasswordField field, bool wait_for_enter) {
  ShowPasswordMessage(kLength, Token(StringId::InvalidPassword), field, wait_for_enter);
}

AccessLevel AskUntilRight(size_t& tries) {
  const PasswordField field = DrawPrompt();
  while (tries > 0) {
    TypedPassword typed;
    if (ReadPasswordInput(typed.buffer, field) == Status::Aborted) continue;
    const AccessLevel level = LevelGrantedBy(typed);
    if (level != AccessLevel::None) return level;
    --tries;
    ShowRefusal(field, tries > 0);
  }
  return AccessLevel::None;
}

void PromptOrHalt(DisplayDelegateProtocol::Prompt prompt) {
  size_t tries = kTries;
  if (auto* delegate = ConnectedDelegate()) {
    Engine().access_level = AccessLevel{delegate->PromptPassword(prompt, &tries, 0)};
  } else if (CheckBootPassword(tries) == AccessLevel::None) {
    ShowRefusal(DrawPrompt(), false);  // Or the machine would halt on an empty screen.
  }
  if (Engine().access_level == AccessLevel::None) Halt();
}

}  // namespace

InstalledPasswords GetInstalledPasswords() {
  const EngineSetupCopy setup;
  return {!IsAllZero(setup->user_password), !IsAllZero(setup->administrator_password)};
}

AccessLevel CheckBootPassword(size_t& tries) {
  SignalNamedEvent(kPromptStartEvent);
  ReportProgressCode(kProgressInputWait);
  RunPostKeyCheckHook();
  ResetConsoleInput();
  auto screen = SaveTextScreen();

  const AccessLevel level = AskUntilRight(tries);
  if (level == AccessLevel::None) {
    SignalNamedEvent(kPromptFailedEvent);
    ReportStatusCode(efi::kErrorCode | efi::kErrorMajor, kErrorInvalidPassword);
  } else {
    ClearTextScreen();
    FlushScreen();
    SetSystemAccess(level);
    SignalNamedEvent(level == AccessLevel::Full ? kFullAccessEvent : kUserLevelEvent);
  }
  SignalNamedEvent(kPromptEndEvent);
  RestoreTextScreen(std::move(screen));
  return level;
}

Status SetSystemAccess(AccessLevel level) {
  Engine().access_level = level;
  if (level == AccessLevel::None) return Status::Success;
  const uint8_t is_user = level == AccessLevel::User;
  return WriteVariable(u"SystemAccess", kSystemAccessGuid, efi::kVariableBootServiceAccess,
                       BytesOf(is_user));
}

bool CheckPostPassword() {
  if (Engine().access_level != AccessLevel::None || !GetInstalledPasswords().user) return false;
  KeepScreenForPrompt();
  PromptOrHalt(DisplayDelegateProtocol::Prompt::Post);
  return true;
}

bool RunPostPasswordHook() {
  const auto& hook = Hooks().post_password;
  if (!hook) return CheckPostPassword();
  bool prompted = false;
  for (auto* member : *hook) prompted |= member();
  return prompted;
}

bool CheckUserPasswordRequest() {
  const auto* request = LocateProtocol<PasswordRequestProtocol>();
  const bool waived = request && request->skip_prompt && request->force_prompt != 1 &&
                      ReadVariableByte(u"CheckUserPSW", kCheckUserPasswordGuid).value_or(0) == 0;
  return !waived && CheckPostPassword();
}

void CheckSetupPassword() {
  if (Engine().access_level != AccessLevel::None) return;
  if (GetInstalledPasswords().administrator) {
    PromptOrHalt(DisplayDelegateProtocol::Prompt::Setup);
  } else {
    SetSystemAccess(AccessLevel::Full);
  }
}
