// The message box: a title, a text and one or two buttons.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/message_record.h"
#include "frontend/session/confirmed_actions.h"
#include "platform/protocols/post_screen.h"

enum class MessageBoxAnswer : uint8_t {
  First = 0,   // "Ok" or "Yes".
  Second = 1,  // "Cancel" or "No"; also when the box ends in any other way.
};

// These wait for the answer, then show the current page. Every type but Ok and YesNo has "Ok" and
// "Cancel". A box may open over another one.
MessageBoxAnswer RunMessageBox(std::u16string_view title, std::u16string_view text,
                               MessageBoxType type = MessageBoxType::Ok);
MessageBoxAnswer RunMessageBox(const MessageRecord& message,
                               MessageBoxType type = MessageBoxType::Ok);
MessageBoxAnswer ShowMessageBoxIds(StringId title, StringId text,
                                   MessageBoxType type = MessageBoxType::Ok);
MessageBoxAnswer ShowMessageBoxIdText(StringId title, std::u16string_view text,
                                      MessageBoxType type = MessageBoxType::Ok);

// The POST-screen protocol's message box while setup runs.
Status EFIAPI ShowMessageBox(const char16_t* title, const char16_t* text, MessageBoxType type,
                             uint8_t* selection);

// Makes Pages().message_box a box whose buttons run and cancel `action`; see AskToConfirm.
void SetConfirmMessage(const MessageRecord& message, ConfirmedAction action);
