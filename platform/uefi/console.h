// Text input and output, and the pointer protocols.
#pragma once

#include "platform/uefi/types.h"

namespace efi {

inline constexpr uint16_t kScanNone = 0x00;
inline constexpr uint16_t kScanUp = 0x01;
inline constexpr uint16_t kScanDown = 0x02;
inline constexpr uint16_t kScanRight = 0x03;
inline constexpr uint16_t kScanLeft = 0x04;
inline constexpr uint16_t kScanHome = 0x05;
inline constexpr uint16_t kScanEnd = 0x06;
inline constexpr uint16_t kScanInsert = 0x07;
inline constexpr uint16_t kScanDelete = 0x08;
inline constexpr uint16_t kScanPageUp = 0x09;
inline constexpr uint16_t kScanPageDown = 0x0A;
inline constexpr uint16_t kScanF1 = 0x0B;
inline constexpr uint16_t kScanF2 = 0x0C;
inline constexpr uint16_t kScanF3 = 0x0D;
inline constexpr uint16_t kScanF4 = 0x0E;
inline constexpr uint16_t kScanF5 = 0x0F;
inline constexpr uint16_t kScanF6 = 0x10;
inline constexpr uint16_t kScanF7 = 0x11;
inline constexpr uint16_t kScanF8 = 0x12;
inline constexpr uint16_t kScanF9 = 0x13;
inline constexpr uint16_t kScanF10 = 0x14;
inline constexpr uint16_t kScanF11 = 0x15;
inline constexpr uint16_t kScanF12 = 0x16;
inline constexpr uint16_t kScanEsc = 0x17;

inline constexpr uint32_t kRightShift = 0x01;
inline constexpr uint32_t kLeftShift = 0x02;
inline constexpr uint32_t kRightControl = 0x04;
inline constexpr uint32_t kLeftControl = 0x08;
inline constexpr uint32_t kRightAlt = 0x10;
inline constexpr uint32_t kLeftAlt = 0x20;
inline constexpr uint32_t kRightLogo = 0x40;
inline constexpr uint32_t kLeftLogo = 0x80;
inline constexpr uint32_t kShiftStateValid = 0x80000000;
inline constexpr uint32_t kAnyShift = kRightShift | kLeftShift;
inline constexpr uint32_t kAnyControl = kRightControl | kLeftControl;
inline constexpr uint32_t kAnyAlt = kRightAlt | kLeftAlt;
inline constexpr uint32_t kAnyLogo = kRightLogo | kLeftLogo;

inline constexpr uint8_t kScrollLockActive = 0x01;
inline constexpr uint8_t kNumLockActive = 0x02;
inline constexpr uint8_t kCapsLockActive = 0x04;
inline constexpr uint8_t kKeyStateExposed = 0x40;
inline constexpr uint8_t kToggleStateValid = 0x80;

// Markers in a text that switch between narrow and wide glyphs or forbid a line break.
inline constexpr char16_t kNarrowChar = 0xFFF0;
inline constexpr char16_t kWideChar = 0xFFF1;
inline constexpr char16_t kNonBreakingChar = 0xFFF2;

struct InputKey {
  uint16_t scan_code = 0;
  char16_t character = 0;
};

struct KeyData {
  InputKey key;
  uint32_t shift_state = 0;
  uint8_t toggle_state = 0;
};
static_assert(sizeof(KeyData) == 12);

struct SimpleTextInput {
  static constexpr Guid kGuid = "387477C1-69C7-11D2-8E39-00A0C969723B"_guid;

  Status(EFIAPI* Reset)(SimpleTextInput* self, bool extended_verification);
  Status(EFIAPI* ReadKeyStroke)(SimpleTextInput* self, InputKey* key);
  Event wait_for_key;
};

using KeyNotify = Status(EFIAPI*)(KeyData* key);

struct SimpleTextInputEx {
  static constexpr Guid kGuid = "DD9E7534-7762-4698-8C14-F58517A625AA"_guid;

  Status(EFIAPI* Reset)(SimpleTextInputEx* self, bool extended_verification);
  Status(EFIAPI* ReadKeyStrokeEx)(SimpleTextInputEx* self, KeyData* key);
  Event wait_for_key;
  Status(EFIAPI* SetState)(SimpleTextInputEx* self, const uint8_t* toggle_state);
  Status(EFIAPI* RegisterKeyNotify)(SimpleTextInputEx* self, const KeyData* key, KeyNotify notify,
                                    void** registration);
  Status(EFIAPI* UnregisterKeyNotify)(SimpleTextInputEx* self, void* registration);
};

struct SimpleTextOutputMode {
  int32_t max_mode;
  int32_t mode;
  int32_t attribute;
  int32_t cursor_column;
  int32_t cursor_row;
  bool cursor_visible;
};

struct SimpleTextOutput {
  static constexpr Guid kGuid = "387477C2-69C7-11D2-8E39-00A0C969723B"_guid;

  Status(EFIAPI* Reset)(SimpleTextOutput* self, bool extended_verification);
  Status(EFIAPI* OutputString)(SimpleTextOutput* self, const char16_t* text);
  Status(EFIAPI* TestString)(SimpleTextOutput* self, const char16_t* text);
  Status(EFIAPI* QueryMode)(SimpleTextOutput* self, size_t mode, size_t* columns, size_t* rows);
  Status(EFIAPI* SetMode)(SimpleTextOutput* self, size_t mode);
  Status(EFIAPI* SetAttribute)(SimpleTextOutput* self, size_t attribute);
  Status(EFIAPI* ClearScreen)(SimpleTextOutput* self);
  Status(EFIAPI* SetCursorPosition)(SimpleTextOutput* self, size_t column, size_t row);
  Status(EFIAPI* EnableCursor)(SimpleTextOutput* self, bool visible);
  SimpleTextOutputMode* mode;
};
static_assert(sizeof(SimpleTextOutput) == 80);

struct SimplePointerState {
  int32_t relative_x;
  int32_t relative_y;
  int32_t relative_z;
  bool left_button;
  bool right_button;
};

struct SimplePointerMode {
  uint64_t resolution_x;
  uint64_t resolution_y;
  uint64_t resolution_z;
  bool left_button;
  bool right_button;
};

struct SimplePointer {
  static constexpr Guid kGuid = "31878C87-0B75-11D5-9A4F-0090273FC14D"_guid;

  Status(EFIAPI* Reset)(SimplePointer* self, bool extended_verification);
  Status(EFIAPI* GetState)(SimplePointer* self, SimplePointerState* state);
  Event wait_for_input;
  SimplePointerMode* mode;
};

}  // namespace efi
