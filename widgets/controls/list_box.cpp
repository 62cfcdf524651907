#include "widgets/controls/list_box.h"

#include <algorithm>

#include "gfx/text/text_label.h"
#include "widgets/containers/scroll_view.h"
#include "widgets/controls/list_item.h"
#include "widgets/front_end_services.h"
#include "widgets/layouts/box_layout.h"
#include "widgets/values/control_data.h"
#include "widgets/values/option_markup.h"

namespace {

constexpr size_t kPageRows = 10;
constexpr int kRowTextX = 10;
constexpr int kHeightAroundRows = 8;

struct ColorProperties {
  VisualState state;
  PropertyId text;
  PropertyId background;
};

constexpr ColorProperties kListColors[] = {
    {VisualState::Normal, PropertyId::ListTextColor, PropertyId::ListBackground},
    {VisualState::Focused, PropertyId::ListFocusedTextColor, PropertyId::ListFocusedBackground},
    {VisualState::Hovered, PropertyId::ListHoveredTextColor, PropertyId::ListHoveredBackground},
};

constexpr ColorProperties kRowColors[] = {
    {VisualState::Normal, PropertyId::RowTextColor, PropertyId::RowBackground},
    {VisualState::Focused, PropertyId::RowFocusedTextColor, PropertyId::RowFocusedBackground},
    {VisualState::Hovered, PropertyId::RowHoveredTextColor, PropertyId::RowHoveredBackground},
    {VisualState::HoveredFocused, PropertyId::RowHoveredFocusedTextColor,
     PropertyId::RowHoveredFocusedBackground},
};

void StoreColor(const ItemProperty& property, std::span<const ColorProperties> table,
                PerVisualState<Color>& text, PerVisualState<Color>& background) {
  for (const ColorProperties& ids : table) {
    if (property.id == ids.text) text[ids.state] = property.AsColor();
    if (property.id == ids.background) background[ids.state] = property.AsColor();
  }
}

PerVisualState<Color> RowColors(PerVisualState<Color> colors,
                                const PerVisualState<Color>& overrides) {
  for (const ColorProperties& ids : kRowColors) {
    if (overrides[ids.state] != 0) colors[ids.state] = overrides[ids.state];
  }
  // The highlight must show under a resting pointer too.
  if (colors.hovered_focused == 0) colors.hovered_focused = colors.focused;
  return colors;
}

}  // namespace

CListBox::CListBox(CView* parent)
    : CControl(parent),
      scroll_view_(Create<CScrollView>(ContentView(), AxisMode::Vertical)),
      column_(CView::Create(scroll_view_->GetView())) {
  column_->SetAutoHeight(true);
  column_->SetLayout(MakeRef<CBoxLayout>(Axis::Y));
  scroll_view_->SetContent(column_);
  scroll_view_->GetView()->SetPosition(shadow_size, shadow_size);

  style.text_color.normal = kWhite;
  fill_color = kBlack;
  border_color = kWhite;
  GetView()->SetFill(true);
  GetView()->SetBorder(true);
  GetView()->SetShadow(true);
}

void CListBox::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const ItemProperty& property : properties) {
    if (property.id == PropertyId::Height) given_height_ = property.AsInt();
    if (property.id == PropertyId::ListAutoSize) follows_rows_ = property.AsFlag();
    if (property.id == PropertyId::DismissOnOutsideRelease)
      dismiss_on_outside_release_ = property.AsFlag();
    ApplyColorProperty(property);
    ApplyTabStop(property);
  }
}

void CListBox::ApplyTabStop(const ItemProperty& property) {
  TextAlignment alignment = TextAlignment::Left;
  if (property.id == PropertyId::RightTabStop) {
    alignment = TextAlignment::Right;
  } else if (property.id != PropertyId::LeftTabStop) {
    return;
  }
  std::erase_if(tab_stops_, [&](const TabStop& stop) { return stop.alignment == alignment; });
  const TabStop stop{property.AsInt(), alignment};
  tab_stops_.insert(std::ranges::upper_bound(tab_stops_, stop.x, {}, &TabStop::x), stop);
}

void CListBox::ApplyColorProperty(const ItemProperty& property) {
  StoreColor(property, kListColors, style.text_color, style.background);
  StoreColor(property, kRowColors, row_text_color_, row_background_);
}

void CListBox::OnWidthChanged() {
  CWidget::OnWidthChanged();
  const int width = ContentView()->GetWidth() - 2 * shadow_size;
  scroll_view_->GetView()->SetWidth(width);
  column_->SetWidth(width);
  for (CListItemBase* row : rows_) {
    row->GetView()->SetWidth(width);
    row->TextLabel().GetView()->SetWidth(width - kRowTextX);
  }
}

void CListBox::OnHeightChanged() {
  CWidget::OnHeightChanged();
  scroll_view_->GetView()->SetHeight(ContentView()->GetHeight() - 2 * shadow_size);
}

void CListBox::SetControlData(std::unique_ptr<ControlData> data) {
  CControl::SetControlData(std::move(data));
  const auto* list = ControlDataOf<OptionList>(*this);
  if (!list) return;

  has_hidden_option_ = HasHiddenThirdOption(*list);
  ResizeRows(list->options.size() - (has_hidden_option_ ? 1 : 0));
  for (size_t i = 0; i < rows_.size(); ++i) FillRow(*rows_[i], list->options[i]);
  FitToRows();
  if (highlighted_ >= rows_.size()) highlighted_ = rows_.empty() ? 0 : rows_.size() - 1;
  if (focused_ && !rows_.empty()) rows_[highlighted_]->OnFocus();
}

void CListBox::ResizeRows(size_t count) {
  if (rows_.size() > count) GetView()->Invalidate();
  while (rows_.size() > count) {
    column_->RemoveChild(rows_.back()->GetView());
    rows_.pop_back();
  }
  while (rows_.size() < count) {
    const auto index = static_cast<uint32_t>(rows_.size());
    rows_.push_back(Create<CListItemBase>(column_, column_->GetWidth()));
    rows_.back()->SetItemHandler([this, index] { OnItemChosen(index); });
  }
}

void CListBox::FillRow(CListItemBase& row, const OptionEntry& option) {
  row.style.text_color = RowColors(style.text_color, row_text_color_);
  row.style.background = RowColors(style.background, row_background_);
  std::u16string text = option.text.value_or(u"");
  if (std::optional<MarkedOption> marked = ParseColoredOptionPrefix(text)) {
    text = std::move(marked->text);
    row.style.text_color.normal = marked->color;
    row.style.background.normal = marked->background;
  }

  CTextLabel& label = row.TextLabel();
  label.font_guid = style.font_guid;
  if (style.font_size != 0) label.font_size = style.font_size;
  label.GetView()->SetX(kRowTextX);
  label.GetView()->SetWidth(column_->GetWidth() - kRowTextX);
  label.tab_stops = tab_stops_;
  row.SetValueType(option.value_type);
  // An option without a text keeps its room, so that it can be seen and chosen.
  row.SetValue(TextValue(text.empty() ? u" " : text));
  row.UpdateVisualState();
}

size_t CListBox::VisibleRows() const {
  return std::min(rows_.size(), kPageRows);
}

void CListBox::FitToRows() {
  column_->FitToChildren();
  int height = given_height_;
  if (follows_rows_)
    height = rows_.empty()
                 ? 0
                 : rows_[VisibleRows() - 1]->GetView()->GetBounds().bottom - column_->GetAbsY();
  if (height > 0) GetView()->SetHeight(height + kHeightAroundRows);

  const int furthest_up = std::min(scroll_view_->GetView()->GetHeight() - column_->GetHeight(), 0);
  if (column_->GetY() >= furthest_up) return;
  scroll_animator_.Stop();
  column_->SetY(furthest_up);
}

void CListBox::SetValue(Bytes value) {
  CControl::SetValue(std::move(value));
  if (value_.empty() || GetValueType() != ValueType::OneOf) return;
  selected_index_ = WidenNumber(LoadUnsigned(value_), ValueType::Uint16);
  if (selected_index_ >= rows_.size()) return;
  if (focused_) return HighlightSelection();
  rows_[highlighted_]->OnBlur();
  highlighted_ = selected_index_;
}

void CListBox::HighlightSelection() {
  if (selected_index_ < rows_.size()) MoveHighlight(selected_index_, Scrolling::AtOnce);
}

void CListBox::OnFocus() {
  CControl::OnFocus();
  if (!rows_.empty()) MoveHighlight(highlighted_, Scrolling::AtOnce);
}

void CListBox::OnBlur() {
  CControl::OnBlur();
  if (!rows_.empty()) rows_[highlighted_]->OnBlur();
}

bool CListBox::IsAbove(size_t row) const {
  return rows_[row]->GetView()->GetAbsY() < scroll_view_->GetView()->GetAbsY();
}

bool CListBox::IsBelow(size_t row) const {
  return rows_[row]->GetView()->GetBounds().bottom > scroll_view_->GetView()->GetBounds().bottom;
}

void CListBox::Reveal(Scrolling scrolling) {
  // A scroll that is under way could carry the row out of sight again.
  scroll_animator_.Stop();
  if (!IsAbove(highlighted_) && !IsBelow(highlighted_)) return;
  const ScrollAlignment alignment =
      IsAbove(highlighted_) ? ScrollAlignment::Start : ScrollAlignment::End;
  const CView* row = rows_[highlighted_]->GetView();
  if (scrolling == Scrolling::AtOnce)
    return ScrollToChild(column_, row, scroll_view_->GetView(), 0, alignment);
  AnimateScrollToChild(column_, row, scroll_view_->GetView(), 0, ScrollAxis::Vertical, alignment);
}

void CListBox::MoveHighlight(size_t row, Scrolling scrolling) {
  if (row != highlighted_) rows_[highlighted_]->OnBlur();
  highlighted_ = row;
  rows_[highlighted_]->OnFocus();
  Reveal(scrolling);
}

bool CListBox::OnKey(ControlAction action) {
  KeepAlive keep_alive(GetView());
  switch (action) {
    case ControlAction::Next:
      return CControl::OnKey(action);
    case ControlAction::Abort:
      Dismiss();
      HighlightSelection();
      return true;
    case ControlAction::Select:
      if (!rows_.empty()) rows_[highlighted_]->Activate();
      return true;
    case ControlAction::Plus:
    case ControlAction::Minus:
      if (!rows_.empty()) ChooseNeighbour(action == ControlAction::Plus);
      return true;
    case ControlAction::Up:
    case ControlAction::Down:
    case ControlAction::PageUp:
    case ControlAction::PageDown:
    case ControlAction::Home:
    case ControlAction::End:
      if (!rows_.empty()) MoveHighlightByKey(action);
      return true;
    default:
      return false;
  }
}

void CListBox::MoveHighlightByKey(ControlAction action) {
  const size_t last = rows_.size() - 1;
  switch (action) {
    case ControlAction::Up:
      return MoveHighlight(highlighted_ > 0 ? highlighted_ - 1 : 0);
    case ControlAction::Down:
      return MoveHighlight(std::min(highlighted_ + 1, last));
    case ControlAction::PageUp:
      return PageUp();
    case ControlAction::PageDown:
      return PageDown();
    default:
      return MoveHighlight(action == ControlAction::Home ? 0 : last);
  }
}

void CListBox::PageUp() {
  if (has_hidden_option_ || highlighted_ == 0) return;
  for (size_t row = highlighted_ + 1; row-- > 0;) {
    if (IsAbove(row)) return MoveHighlight(row - std::min(row, VisibleRows() - 1));
  }
}

void CListBox::PageDown() {
  if (has_hidden_option_) return;
  for (size_t row = highlighted_; row < rows_.size(); ++row) {
    if (IsBelow(row)) return MoveHighlight(std::min(row + VisibleRows(), rows_.size()) - 1);
  }
}

void CListBox::ChooseNeighbour(bool next) {
  selected_index_ = (highlighted_ + (next ? 1 : rows_.size() - 1)) % rows_.size();
  HighlightSelection();
  // The list of a closed combo box is not focusable, yet these keys choose from it.
  const bool was_focusable = GetView()->GetFocusable();
  GetView()->SetFocusable(true);
  rows_[highlighted_]->Activate();
  if (!was_focusable) GetView()->SetFocusable(false);
}

void CListBox::OnItemChosen(uint32_t row) {
  if (!GetCallback() || !GetView()->GetFocusable()) return;
  if (!OfferChosenRowToDialog(row)) SendEvent(WidgetEvent::Commit, BytesOf(row));
}

void CListBox::Dismiss() {
  if (GetView()->GetFocusable()) SendEvent(WidgetEvent::Dismiss);
}

void CListBox::OnMouseUpOutside(const PointerEvent& event) {
  const bool on_list =
      event.hit && (event.hit == GetView() || event.hit->IsDescendantOf(GetView()));
  if (dismiss_on_outside_release_ && !on_list) Dismiss();
}
