// What graphical setup offers other firmware modules. It is installed at the first entry and
// stays; outside a setup run there are no values and no dialogs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/protocols/post_screen.h"
#include "platform/uefi/types.h"

struct MessageRecord;

// Signalled as a named event once the protocol is installed.
inline constexpr Guid kSetupServicesReadyEvent = "56A12F31-1AE8-47E8-AB28-4AAF6BDAA834"_guid;

// Stale after any save, discard or change of the variable list.
struct SetupData {
  struct Value {
    void* bytes;
    uint64_t size;
  };
  struct Variable {
    Guid guid;
    char16_t name[40];
    uint32_t attributes;
    uint32_t var_store_id;
    uint32_t flags;
    uint16_t name_token;
    efi::HiiHandle handle;
    uint16_t size;
  };

  const Value* values;  // By variable index.
  // The number of variables, then the offset of each one's Variable from the start of this list.
  const uint32_t* variables;
};
static_assert(sizeof(SetupData::Variable) == 128 && offsetof(SetupData::Variable, handle) == 112);

// Reads and writes the contents of a user profile. What it produces is a pool buffer that setup
// frees.
enum class ProfileMode : uint64_t { Load = 0, Produce = 1 };
enum class ProfileResult : int64_t {
  Success = 0,
  Damaged = -1,
  OtherPlatform = -2,
  OtherProcessorFamily = -3,
  OtherVersion = -4,
  Failed = -5,
};
using ProfileRoutine = int64_t(EFIAPI*)(ProfileMode mode, uint64_t* size, void** buffer);

struct SetupServicesProtocol {
  static constexpr Guid kGuid = "451175CF-377B-4BBC-B0C3-F592C4920871"_guid;
  static constexpr uint8_t kMessageBoxFailed = 0xFF;

  Status(EFIAPI* GetSetupData)(SetupData* data);
  Status(EFIAPI* SetVariableByIndex)(uint32_t index, const void* data, size_t size);
  // A pool copy of the stored variable, which the caller frees; null when there is none.
  void*(EFIAPI* GetVariableByIndex)(uint32_t index, size_t* size);
  uint8_t(EFIAPI* ShowTokenMessageBox)(const MessageRecord* message, MessageBoxType type);
  // Writing through `data` changes the value in setup. Look it up at each use.
  Status(EFIAPI* FindVariableByName)(const char16_t* name, const Guid* guid, void** data,
                                     size_t* size);
  // Bit 0 while '+' commits an edit box, bit 1 while '-' does.
  uint32_t(EFIAPI* GetEditCommitSource)();
  Status(EFIAPI* reserved)();
  // `buffer` has room for `max_length` characters and a terminator.
  Status(EFIAPI* ShowTextInputDialog)(efi::HiiHandle package, uint16_t title, uint16_t prompt,
                                      char16_t* buffer, size_t max_length);
  Status(EFIAPI* LaunchUserProfile)(ProfileRoutine routine);
  void(EFIAPI* LoadOptimizedDefaults)();
};
static_assert(sizeof(SetupServicesProtocol) == 10 * sizeof(void*));
