// The POST-screen protocol: the boot manager runs the boot flow through it, and other drivers
// print messages and show boxes and menus.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

// The phase of POST and boot. The order matters: the engine compares phases.
enum class PostStatus : uint64_t {
  Started = 0,
  TextScreen = 1,
  LogoScreen = 2,
  BootFlow = 3,
  EnteringSetup = 4,
  InSetup = 5,  // Also while a Secure Boot violation is shown.
  BootPopup = 6,
  Booting = 7,
};

// Where an image goes. The coordinates given with it count from the named edges.
enum class Placement : uint32_t {
  LeftTop = 0,
  CenterTop = 1,
  RightTop = 2,
  CenterRight = 3,
  RightBottom = 4,
  CenterBottom = 5,
  LeftBottom = 6,
  CenterLeft = 7,
  Center = 8,  // A small image sits above the middle.
  Custom = 9,
};

// The buttons of a message box. The high four bits may hold the alignment of the message:
// 0 centred, 1 left, 2 right.
enum class MessageBoxType : uint8_t {
  NoButtons = 0,
  Ok = 1,
  OkCancel = 2,
  YesNo = 3,
  Options = 4,  // The caller's own, at most four.
  Progress = 5,
};

// The colours of a message box.
enum class MessageBoxStyle : uint32_t {
  Normal = 0,
  BlueOnGrey = 1,
  WhiteOnGreen = 3,
  WhiteOnRed = 4,
  Critical = 5,  // White on red as well.
  WhiteOnGrey = 6,
  WhiteOnGreyAlternate = 7,
  ClearScreen = 0x1000,  // A flag: the screen is cleared first.
};

enum class ProgressBoxOperation : uint8_t { Open = 1, Update = 2, Close = 3 };

struct HotKeyRecord {
  uint16_t scan_code = 0;
  char16_t character = 0;
  uint32_t shift_state = 0;
};
static_assert(sizeof(HotKeyRecord) == 8);

struct MenuItem {
  enum class Kind : uint8_t { Normal = 0, Disabled = 1, Hidden = 2, HiddenExitKey = 3 };
  static constexpr uint16_t kSeparatorToken = 0;
  static constexpr uint16_t kHiddenToken = 1;

  uint16_t token = 0;
  uint16_t reserved = 0;
  HotKeyRecord hot_key;
  void(EFIAPI* callback)(void* context, void* popup, uint16_t* index) = nullptr;
  void* context = nullptr;
  Kind kind = Kind::Normal;
};
static_assert(sizeof(MenuItem) == 40 && offsetof(MenuItem, hot_key) == 4 &&
              offsetof(MenuItem, callback) == 16 && offsetof(MenuItem, kind) == 32);

// One field of a text input box.
struct InputField {
  enum class CharacterClass : uint8_t {
    Any = 0,
    Digits = 1,
    Letters = 2,
    LettersAndDigits = 3,
    Validated = 4,
  };

  uint16_t prompt_token = 0;
  uint8_t max_length = 0;
  CharacterClass character_class = CharacterClass::Any;
  uint8_t masked = 0;
  char16_t* text = nullptr;  // In and out; has room for max_length + 1 characters.
};
static_assert(sizeof(InputField) == 16 && offsetof(InputField, text) == 8);

// Returns true to accept `character` into the field that holds `text` so far.
using InputValidator = bool(EFIAPI*)(uint16_t field, char16_t character, const char16_t* text);

// Graphical setup replaces some operations while it runs, so always call through the table.
struct PostScreenProtocol {
  static constexpr Guid kGuid = "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid;
  static constexpr uint32_t kPrintWithoutNewLine = 1;  // The one mode of PrintPostMessageEx.

  Status(EFIAPI* RunBootFlow)();
  Status(EFIAPI* PrintPostMessage)(const char16_t* text);
  Status(EFIAPI* PrintPostMessageEx)(const char16_t* text, uint32_t mode);
  // The colours are Graphics Output pixels: 0x00RRGGBB.
  Status(EFIAPI* DrawQuietBootText)(const char16_t* text, int64_t x, int64_t y, Placement placement,
                                    uint32_t foreground, uint32_t background);
  Status(EFIAPI* ShowPostMessageBox)(const char16_t* title, const char16_t* message,
                                     MessageBoxType type, uint8_t* selection);
  Status(EFIAPI* LeaveQuietBoot)();
  Status(EFIAPI* SetPostCursor)(size_t column, size_t row);
  Status(EFIAPI* GetPostCursor)(size_t* column, size_t* row);
  Status(EFIAPI* StartProgressBar)(size_t x, size_t y, size_t width, size_t height, size_t steps);
  Status(EFIAPI* StepProgressBar)();
  uint32_t(EFIAPI* GetPostStatus)();
  Status(EFIAPI* ShowPostInfoBox)(const char16_t* title, const char16_t* message, size_t seconds,
                                  efi::Event* timer);
  Status(EFIAPI* SetPostAttribute)(uint8_t attribute);
  // A null package stands for the engine's own.
  Status(EFIAPI* ShowPostMenu)(efi::HiiHandle package, uint16_t title, uint16_t legend,
                               MenuItem* items, uint16_t count, uint16_t* selection);
  Status(EFIAPI* ShowPostMessageBoxEx)(const char16_t* title, const char16_t* message,
                                       const char16_t* footer, MessageBoxStyle style,
                                       MessageBoxType type, const uint16_t* options,
                                       size_t option_count, const HotKeyRecord* hot_keys,
                                       size_t hot_key_count, uint8_t* selection,
                                       HotKeyRecord* pressed);
  Status(EFIAPI* ShowPostProgressBox)(ProgressBoxOperation operation, const char16_t* title,
                                      const char16_t* message, const char16_t* footer,
                                      uint64_t percent, void** box, HotKeyRecord* pressed);
  Status(EFIAPI* GetPostAttribute)(uint8_t* attribute);
  Status(EFIAPI* ShowPostTextBox)(efi::HiiHandle package, uint16_t title, InputField* fields,
                                  uint16_t count, InputValidator validate);
};
static_assert(sizeof(PostScreenProtocol) == 18 * sizeof(void*));
