// A scrollable column with a row for each option of its OptionList; its OneOf value is the selected
// index. With a focusable view it sends Commit with the chosen row's index (32 bits), and Dismiss.
// Choosing a row does not select it: the application answers with a new value.
#pragma once

#include <vector>

#include "gfx/control/control.h"
#include "gfx/text/text_layout.h"

class CListItemBase;
class CScrollView;
struct OptionEntry;

class CListBox : public CControl {
 public:
  explicit CListBox(CView* parent);

  void ApplyProperties(const PropertyList& properties) override;
  // Takes the property if it is one of the colours ListTextColor to RowHoveredFocusedBackground.
  void ApplyColorProperty(const ItemProperty& property);
  void SetControlData(std::unique_ptr<ControlData> data) override;
  void SetValue(Bytes value) override;
  CView* GetContent() override { return column_; }

  // Moves the highlight to the selected row and scrolls there at once.
  void HighlightSelection();

  size_t RowCount() const { return rows_.size(); }
  CListItemBase& Row(size_t index) const { return *rows_[index]; }
  size_t HighlightedRow() const { return highlighted_; }

  void OnClick(const PointerEvent&) override {}
  void OnMouseUpOutside(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override;
  void OnFocus() override;
  void OnBlur() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  enum class Scrolling { Animated, AtOnce };

  void ApplyTabStop(const ItemProperty& property);

  void ResizeRows(size_t count);
  void FillRow(CListItemBase& row, const OptionEntry& option);
  void FitToRows();
  size_t VisibleRows() const;

  bool IsAbove(size_t row) const;
  bool IsBelow(size_t row) const;
  void Reveal(Scrolling scrolling);
  void MoveHighlight(size_t row, Scrolling scrolling = Scrolling::Animated);
  void MoveHighlightByKey(ControlAction action);
  void PageUp();
  void PageDown();
  void ChooseNeighbour(bool next);
  void OnItemChosen(uint32_t row);
  void Dismiss();

  CScrollView* scroll_view_;
  CView* column_;
  std::vector<CListItemBase*> rows_;
  // The rows' cells line up in columns at these, in order of x.
  std::vector<TabStop> tab_stops_;
  size_t selected_index_ = 0;
  size_t highlighted_ = 0;
  // Where these are 0, the rows take the list's own colours.
  PerVisualState<Color> row_text_color_;
  PerVisualState<Color> row_background_;
  // The height that the properties gave, for a list that does not follow its rows.
  int given_height_ = 0;
  bool follows_rows_ = true;
  bool has_hidden_option_ = false;
  bool dismiss_on_outside_release_ = false;
};
