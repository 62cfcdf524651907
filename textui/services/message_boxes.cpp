#include "textui/services/message_boxes.h"

#include <algorithm>
#include <optional>
#include <span>

#include "engine/post/display_services.h"
#include "platform/base/firmware.h"
#include "platform/base/text.h"
#include "textui/objects/text_metrics.h"
#include "textui/popups/message_box_popup.h"

namespace {

constexpr size_t kMaximumOptions = 4;

// Runs the box until it reports a selection, or until `ends_box` accepts a key that the box left
// in the source.
std::optional<uint8_t> RunMessageBoxLoop(MessageBoxPopup& box,
                                         const std::function<bool(const KeyRecord&)>& ends_box) {
  std::optional<uint8_t> selection;
  box.SetNotifier([&](const Notice& notice) {
    if (const auto* result = std::get_if<PopupResult>(&notice)) selection = result->selection;
  });

  const ScopedActionSource scope;
  ActionSource& source = *scope;
  while (!selection) {
    if (!DrawAndGetAction(source, [&] { box.Draw(); })) continue;
    box.ProcessAction(source);
    if (source.key() && ends_box(*source.key())) return std::nullopt;
  }
  return selection;
}

uint8_t RunUntilAnswered(MessageBoxContent content) {
  MessageBoxPopup box;
  box.Open(std::move(content));
  return *RunMessageBoxLoop(box, [](const KeyRecord&) { return false; });
}

// The row ends at the first string that is missing.
std::vector<std::u16string> LoadOptionLabels(std::span<const uint16_t> tokens) {
  std::vector<std::u16string> labels;
  for (const uint16_t token : tokens) {
    auto label = token == kNoToken ? std::nullopt : GetHiiString(kEnginePackage, token);
    if (!label) break;
    labels.push_back(std::move(*label));
  }
  return labels;
}

}  // namespace

uint8_t RunModalMessageBox(const MessageRecord& record, MessageBoxType type) {
  return RunUntilAnswered({
      .title = LoadText(kEnginePackage, record.title_token),
      .message = LoadText(reinterpret_cast<efi::HiiHandle>(record.handle), record.text_token),
      .type = type,
  });
}

Status ShowTextMessageBox(const char16_t* title, const char16_t* message, MessageBoxType type,
                          uint8_t* selection) {
  // This call has no way to pass options.
  if (ButtonKindOf(type) == MessageBoxType::Options) return Status::InvalidParameter;

  const uint8_t answer = RunUntilAnswered({
      .title = std::u16string(TextOrEmpty(title)),
      .message = std::u16string(TextOrEmpty(message)),
      .type = type,
  });
  if (selection) *selection = answer;
  return Status::Success;
}

Status ShowTextMessageBoxEx(const char16_t* title, const char16_t* message, const char16_t* footer,
                            MessageBoxStyle style, MessageBoxType type, const uint16_t* options,
                            size_t option_count, const HotKeyRecord* hot_keys, size_t hot_key_count,
                            uint8_t* selection, HotKeyRecord* pressed) {
  if (!SystemTable().console_in) return Status::NotReady;
  if (!title || !message) return Status::InvalidParameter;
  if ((option_count > 0 && !options) || (hot_key_count > 0 && !hot_keys)) {
    return Status::InvalidParameter;
  }
  const bool has_options = ButtonKindOf(type) == MessageBoxType::Options;
  if (has_options && option_count == 0) return Status::InvalidParameter;
  if (has_options && option_count > kMaximumOptions) return Status::Unsupported;

  constexpr auto kClearScreen = static_cast<uint32_t>(MessageBoxStyle::ClearScreen);
  const auto style_bits = static_cast<uint32_t>(style);
  MessageBoxPopup box;
  box.Open({
      .title = title,
      .message = message,
      .footer = std::u16string(TextOrEmpty(footer)),
      .type = type,
      .style = static_cast<MessageBoxStyle>(style_bits & ~kClearScreen),
      .options = LoadOptionLabels({options, has_options ? option_count : 0}),
  });
  if (style_bits & kClearScreen) ClearTextScreen();

  const auto answer = RunMessageBoxLoop(box, [&](const KeyRecord& key) {
    if (hot_key_count == 0) return type == MessageBoxType::NoButtons;
    const auto matches = [&](const HotKeyRecord& hot_key) { return MatchesHotKey(key, hot_key); };
    if (!std::any_of(hot_keys, hot_keys + hot_key_count, matches)) return false;
    if (pressed) *pressed = ToHotKeyRecord(key);
    return true;
  });
  if (answer && selection) *selection = *answer;
  return Status::Success;
}
