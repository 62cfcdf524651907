// The progress box, which its caller opens, updates and closes through a handle.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/post/display_services.h"
#include "platform/base/text.h"
#include "textui/popups/message_box_popup.h"

namespace {

// Owning the boxes here lets a stale or made-up handle be told from a real one.
std::vector<std::unique_ptr<MessageBoxPopup>>& OpenBoxes() {
  static std::vector<std::unique_ptr<MessageBoxPopup>> boxes;
  return boxes;
}

MessageBoxPopup* FindBox(void** handle) {
  if (!handle) return nullptr;
  const auto found =
      std::ranges::find(OpenBoxes(), *handle, [](auto& box) -> void* { return box.get(); });
  return found == OpenBoxes().end() ? nullptr : found->get();
}

Status OpenBox(const char16_t* title, const char16_t* message, const char16_t* footer,
               void** handle) {
  if (!handle) return Status::InvalidParameter;

  MessageBoxPopup& box = *OpenBoxes().emplace_back(std::make_unique<MessageBoxPopup>());
  box.Open({
      .title = std::u16string(TextOrEmpty(title)),
      .message = std::u16string(TextOrEmpty(message)),
      .type = MessageBoxType::Progress,
  });
  box.SetFooter(std::u16string(TextOrEmpty(footer)));
  box.Draw();
  FlushScreen();
  *handle = &box;
  return Status::Success;
}

Status UpdateBox(MessageBoxPopup& box, const char16_t* message, uint64_t percent,
                 HotKeyRecord* pressed) {
  box.SetPercent(percent);
  if (message) box.SetMessage(message);
  box.Draw();
  FlushScreen();

  KeyRecord key;
  if (!IsError(ReadKeyWithTimeout(key)) && pressed) *pressed = ToHotKeyRecord(key);
  return Status::Success;
}

}  // namespace

Status ShowTextProgressBox(ProgressBoxOperation operation, const char16_t* title,
                           const char16_t* message, const char16_t* footer, uint64_t percent,
                           void** box, HotKeyRecord* pressed) {
  if (operation == ProgressBoxOperation::Open) return OpenBox(title, message, footer, box);

  MessageBoxPopup* open_box = FindBox(box);
  if (operation == ProgressBoxOperation::Update) {
    return open_box ? UpdateBox(*open_box, message, percent, pressed) : Status::Unsupported;
  }
  if (operation == ProgressBoxOperation::Close) {
    std::erase_if(OpenBoxes(), [&](const auto& candidate) { return candidate.get() == open_box; });
  }
  return Status::Success;
}
