// One region of a page. It stacks its controls, keeps the focus among them and scrolls them.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "textui/objects/base_control.h"
#include "textui/objects/text_layout.h"

class Application;
class TextBlockControl;

class Frame : public BaseObject {
 public:
  // Fills the frame with what its kind shows of the page.
  Frame(Application& application, const FrameLayout& layout, const PageRecord& page);

  FrameKind kind() const { return layout_.kind; }
  const std::vector<std::unique_ptr<BaseControl>>& controls() const { return controls_; }
  std::optional<size_t> focused_index() const { return focused_; }
  BaseControl* FocusedControl() const;

  // For the frames that hold a text; the others ignore it.
  void SetFrameText(std::u16string text);

  // False, with nothing changed, when the control refuses the focus or does not exist.
  bool FocusFrameControl(size_t index);

  // These also scroll to the control.
  void FocusAndReveal(size_t index);
  void FocusQuestion(uint16_t question_id);

  // Scrolls to the top and focuses the first control that accepts.
  void Rewind();

  Status OnDraw();
  Status OnProcessAction(ActionSource& source);

 private:
  // Filling, and the controls' notices: frame_contents.cpp.
  void FillFrameByKind(const PageRecord& page);
  void FillFrameWithPageControls(const PageRecord& page);
  void AddFrameTextBlock();
  void AddTabBar(const PageRecord& page);
  void FrameAddControl(const ControlRecord& record);
  void Adopt(std::unique_ptr<BaseControl> control, int width);
  ControlColors Palette() const;
  void OnNotice(const ControlRecord& control, const Notice& notice);

  // The rows that a control takes; none when it is hidden.
  int RowsOf(size_t index) const;
  int RowsBefore(size_t index) const;
  int UsableRows() const { return layout_.height - 1; }
  void LayoutFrameControls();
  void PlaceControls();
  void RepairFocus();
  void DrawScrollBar();

  void ScrollToTop(size_t first);
  void ScrollToBottom(size_t last);
  bool FocusFirstOf(size_t first, size_t last, bool backwards);
  void DropFocus();
  std::optional<size_t> FindShown(size_t start, bool backwards) const;
  void MoveFrameFocus(bool up);
  void FocusPreviousFrameScreen();
  void FocusNextFrameScreen();
  Status ProcessKey(ActionSource& source);
  Status ProcessTick(ActionSource& source);

  Application& application_;
  const FrameLayout layout_;
  const uint16_t page_number_;
  std::vector<std::unique_ptr<BaseControl>> controls_;
  TextBlockControl* text_block_ = nullptr;  // One of `controls_`.
  std::optional<size_t> focused_ = 0;
  size_t first_visible_ = 0;
  size_t last_visible_ = 0;
};
