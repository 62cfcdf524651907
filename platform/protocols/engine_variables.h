// The variables through which the engine and the rest of the firmware talk during POST.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

enum class LogoMode : uint8_t { Text = 0, Logo = 1, NativeResolution = 2 };

// The engine's own settings. Boot services only: the operating system must not read passwords.
#pragma pack(push, 1)
struct EngineSetup {
  static constexpr char16_t kName[] = u"ORUVSKSetup";
  static constexpr Guid kGuid = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid;
  static constexpr size_t kPasswordLength = 20;

  // Encoded; all zero when the password is not set.
  using Password = std::array<uint8_t, kPasswordLength * sizeof(char16_t)>;

  Password user_password;
  Password administrator_password;
  LogoMode logo_mode;
};
#pragma pack(pop)
static_assert(sizeof(EngineSetup) == 81);

// 32 bits: the boot-flow condition.
inline constexpr char16_t kBootFlowName[] = u"BootFlow";
inline constexpr Guid kBootFlowGuid = "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid;

// The platform's settings.
inline constexpr char16_t kSetupName[] = u"Setup";
inline constexpr Guid kSetupGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;

// Which optional items the board wants shown, a byte each.
inline constexpr char16_t kBoardItemControlName[] = u"SIBoardItemControl";
inline constexpr Guid kBoardItemControlGuid = "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid;

// One byte: 1 has the next boot open the firmware update.
inline constexpr char16_t kEnterIkoUpdateName[] = u"EnterIkoUpdate";
inline constexpr Guid kEnterIkoUpdateGuid = "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid;
