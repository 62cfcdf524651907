// A message with buttons, a row of options or a progress bar below it. It reports a PopupResult:
// the highlighted button for Enter, and 1 for Esc.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "textui/objects/text_block_control.h"
#include "textui/popups/base_popup.h"

// The type without the alignment that its high four bits hold.
constexpr MessageBoxType ButtonKindOf(MessageBoxType type) {
  return static_cast<MessageBoxType>(static_cast<uint8_t>(type) & 0x0F);
}

// The box keeps its own copy of every text, so boxes can be opened one inside the other.
struct MessageBoxContent {
  std::u16string title{};
  std::u16string message{};
  std::u16string footer{};
  MessageBoxType type = MessageBoxType::NoButtons;
  MessageBoxStyle style = MessageBoxStyle::Normal;
  std::vector<std::u16string> options{};  // For MessageBoxType::Options.
};

class MessageBoxPopup : public BasePopup {
 public:
  MessageBoxPopup() : BasePopup(MethodsOf<MessageBoxPopup>()) {}

  // Sizes the box to its content and prepares the screen. An open box can be given new content.
  void Open(MessageBoxContent content);

  // These keep the box's size and cut the text to it.
  void SetMessage(std::u16string message) { message_.SetText(std::move(message)); }
  void SetFooter(std::u16string footer) { footer_ = std::move(footer); }

  void SetPercent(uint64_t percent);

  Status OnDraw();
  Status OnProcessAction(ActionSource& source);

 private:
  MessageBoxType kind() const { return ButtonKindOf(type_); }
  int ButtonRow() const { return row_ + height_ - 2; }
  int LabelOffset(size_t index, int width) const;
  bool LabelsFit(int width) const;
  void LayOut(std::u16string_view message);
  void PrepareScreen();
  void DrawButtons() const;
  void DrawProgressBar() const;
  void MoveSelection(bool right);

  TextBlockControl message_;
  std::u16string footer_;
  std::vector<std::u16string> labels_;
  MessageBoxType type_ = MessageBoxType::NoButtons;
  uint8_t selection_ = 0;
  int percent_ = 0;
};
