// The display delegate: a platform's own replacement for the engine's text-mode boxes.
#pragma once

#include "platform/protocols/post_screen.h"

struct DisplayDelegateProtocol {
  static constexpr Guid kGuid = "113FD31A-BE8B-418B-B034-7EAFE5C60C99"_guid;

  // What SetEngineValue hands over: the address of a piece of the engine's state.
  enum class Value : uint32_t {
    HiiHandle = 0,       // First pointer.
    Languages = 3,       // An array of Language, and its 64-bit length.
    GraphicsOutput = 4,  // First pointer.
    PostStatus = 5,      // This one and the rest come in the second pointer.
    QuietBoot = 6,
    Scratch = 7,  // One byte for the delegate's own use.
    BootDisabledMarker = 8,
    DriverDisabledMarker = 9,
    BootLogoTable = 12,
    BootLogoTableKey = 13,
  };
  static constexpr uint8_t kFromEngine = 1;

  struct Language {
    const char* code;
    const char16_t* name;
    uint16_t token;
  };

  enum class Prompt : uint32_t { Post = 0, Setup = 1 };

  decltype(PostScreenProtocol::ShowPostMessageBox) ShowMessageBox;
  decltype(PostScreenProtocol::StartProgressBar) StartProgressBar;
  decltype(PostScreenProtocol::StepProgressBar) StepProgressBar;
  void* reserved_3;
  decltype(PostScreenProtocol::ShowPostInfoBox) ShowInfoBox;
  decltype(PostScreenProtocol::ShowPostMenu) ShowMenu;
  decltype(PostScreenProtocol::ShowPostMessageBoxEx) ShowMessageBoxEx;
  decltype(PostScreenProtocol::ShowPostProgressBox) ShowProgressBox;
  decltype(PostScreenProtocol::ShowPostTextBox) ShowTextBox;
  Status(EFIAPI* ReadPasswordInput)(char16_t* buffer, size_t max_length, size_t column, size_t row,
                                    uint8_t reserved);
  void(EFIAPI* DrawPasswordBox)(uint16_t title, size_t width, size_t* column, size_t* row);
  void(EFIAPI* ShowPasswordMessage)(size_t width, uint16_t message, size_t column, size_t row,
                                    bool wait_for_enter);
  Status(EFIAPI* Initialise)(efi::Handle image, void* system_table);
  void* reserved_13;
  Status(EFIAPI* SetEngineValue)(Value value, uint8_t direction, void* first, void* second);
  // Returns the access level that the user has earned.
  uint32_t(EFIAPI* PromptPassword)(Prompt prompt, size_t* tries, size_t reserved);
};
static_assert(sizeof(DisplayDelegateProtocol) == 16 * sizeof(void*));
