// Seam: defined by textui and textui/services.
// What the engine needs from the text-mode interface, which defines these functions. The first
// six get the arguments of the POST-screen operation that they serve, unchanged.
#pragma once

#include "platform/protocols/post_screen.h"

Status ShowTextMessageBox(const char16_t* title, const char16_t* message, MessageBoxType type,
                          uint8_t* selection);
Status ShowTextInfoBox(const char16_t* title, const char16_t* message, size_t seconds,
                       efi::Event* timer);
Status ShowTextMenu(efi::HiiHandle package, uint16_t title, uint16_t legend, MenuItem* items,
                    uint16_t count, uint16_t* selection);
Status ShowTextMessageBoxEx(const char16_t* title, const char16_t* message, const char16_t* footer,
                            MessageBoxStyle style, MessageBoxType type, const uint16_t* options,
                            size_t option_count, const HotKeyRecord* hot_keys, size_t hot_key_count,
                            uint8_t* selection, HotKeyRecord* pressed);
Status ShowTextProgressBox(ProgressBoxOperation operation, const char16_t* title,
                           const char16_t* message, const char16_t* footer, uint64_t percent,
                           void** box, HotKeyRecord* pressed);
Status ShowTextInputBox(efi::HiiHandle package, uint16_t title, InputField* fields, uint16_t count,
                        InputValidator validate);

// Boots the entry chosen in the boot popup and, when that returns, every other one in order.
// Disabled items are left out. Does nothing when the choice was to enter setup.
void BootPopupSelection();
