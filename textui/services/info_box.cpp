// The information box: a message without buttons that a timer takes away again.
#include <algorithm>
#include <memory>

#include "engine/post/display_services.h"
#include "platform/base/events.h"
#include "platform/base/text.h"
#include "textui/popups/message_box_popup.h"

namespace {

// There is one box at a time. A second call reuses it, and the first timer to fire closes it.
std::unique_ptr<MessageBoxPopup>& InfoBox() {
  static std::unique_ptr<MessageBoxPopup> box;
  return box;
}

void EFIAPI CloseTextInfoBox(efi::Event timer, void*) {
  InfoBox().reset();
  CloseEventAndClear(timer);
}

}  // namespace

Status ShowTextInfoBox(const char16_t* title, const char16_t* message, size_t seconds,
                       efi::Event* timer) {
  if (seconds != 0 && !timer) return Status::InvalidParameter;

  // An earlier box's timer must not destroy the popup while it is being set up.
  const RaisedTpl guard(std::max(CurrentTpl(), efi::Tpl::Callback));
  if (!InfoBox()) InfoBox() = std::make_unique<MessageBoxPopup>();
  InfoBox()->Open({
      .title = std::u16string(TextOrEmpty(title)),
      .message = std::u16string(TextOrEmpty(message)),
  });
  InfoBox()->Draw();
  FlushScreen();

  if (seconds == 0) return Status::Success;
  return CreateTimer(*timer, CloseTextInfoBox, nullptr, efi::TimerDelay::Relative,
                     Seconds(seconds));
}
