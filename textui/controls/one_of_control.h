// A ONE_OF or CHECKBOX question: the current option in brackets, changed with '+' and '-' or in a
// popup. On a slot of the boot, legacy or driver order, '+' and '-' move the entry instead.
#pragma once

#include <memory>
#include <optional>

#include "engine/model/option_lists.h"
#include "textui/controls/page_control.h"
#include "textui/popups/list_popup.h"

class OneOfControl : public PageControl {
 public:
  OneOfControl() : OneOfControl(MethodsOf<OneOfControl>()) {}

  Status OnDraw();
  Status OnProcessAction(ActionSource& source);
  int OnGetRowCount(const FrameLayout& frame);

 protected:
  explicit OneOfControl(const ControlMethodTable& methods) : PageControl(methods) {}

  std::u16string OptionText(size_t index) const;

  // The option in brackets, cut to the value column.
  void DrawOption(size_t index, int row) const;

  // The control is being edited for as long as its popup is open.
  void OpenPopup();
  void ClosePopup();

  QuestionOptions list_;  // Read anew for each use: conditions and drivers change the options.
  size_t current_ = 0;
  std::unique_ptr<ListPopup> popup_;
  std::optional<Notice> popup_outcome_;

 private:
  std::optional<size_t> FindOption(std::optional<uint64_t> value) const;
  bool IsLoadOptionSlot() const;
  void ReadPopupSelectValue();
  void FindCurrentOption();
  Status RunPopupSelectList(ControlAction action);
  Status ProcessPopupAction(ActionSource& source);
  void ApplyPopupSelectValue(size_t index);
  void Step(bool forwards);
  std::optional<uint16_t> AdjacentOrderValue(bool up) const;
  void SwapBootOrderEntries(bool up);
};
