#include "engine/model/messages.h"

#include "engine/base/post_protocol.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/firmware.h"
#include "platform/uefi/console.h"

bool Confirm(const MessageRecord& question) {
  constexpr uint8_t kYes = 0;
  const auto title = GetHiiString(kEnginePackage, question.title_token).value_or(u"");
  const auto package = reinterpret_cast<efi::HiiHandle>(question.handle);
  const auto text = GetHiiString(package, question.text_token).value_or(u"");
  uint8_t choice = UINT8_MAX;
  const Status status =
      PostScreen().ShowPostMessageBox(title.c_str(), text.c_str(), MessageBoxType::YesNo, &choice);
  return !IsError(status) && choice == kYes;
}

void ShowNotice(const std::u16string& title, const std::u16string& text) {
  uint8_t choice = 0;
  PostScreen().ShowPostMessageBox(title.c_str(), text.c_str(), MessageBoxType::Ok, &choice);
}

void ShowUnrecoverableError(const char16_t* text) {
  constexpr size_t kSecondsShown = 20;
  efi::Event timer = nullptr;
  if (!IsError(PostScreen().ShowPostInfoBox(u" Unrecoverable Error", text, kSecondsShown, &timer)))
    return;
  if (auto* console = SystemTable().console_out) console->OutputString(console, text);
}
