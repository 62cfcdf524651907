#include "widgets/controls/combo_box.h"

#include <algorithm>

#include "gfx/canvas/screen_scale.h"
#include "gfx/text/text_label.h"
#include "widgets/containers/navigation.h"
#include "widgets/containers/transition.h"
#include "widgets/controls/button.h"
#include "widgets/controls/list_box.h"
#include "widgets/values/control_data.h"
#include "widgets/values/option_markup.h"

namespace {

// On the design grid.
constexpr int kGapBelow = 2;
constexpr int kGapAbove = 6;

// The widths that the label and the button give up, in horizontal margins.
constexpr int kLabelMargins = 6;
constexpr int kButtonMargins = 3;

CView* NearestDelegateAncestor(const CView* view) {
  CView* ancestor = view ? view->GetParent() : nullptr;
  while (ancestor && !ancestor->GetDelegate()) ancestor = ancestor->GetParent();
  return ancestor;
}

void SetListActive(CView& list, bool active) {
  list.SetFocusable(active);
  list.SetAcceptsInput(active);
  list.SetVisible(active);
  if (active) {
    list.BringToFront();
  } else {
    list.SendToBack();
  }
  list.Invalidate();
}

}  // namespace

CComboBox::CComboBox(CView* parent)
    : CSimpleControl(parent),
      label_(CreateTextLabel(ContentView(), kTextSize, kTextColor)),
      button_(Create<CButton>(ContentView())),
      list_(Create<CListBox>(GetView())) {
  ContentView()->SetClipChildren(false);
  border_color = kWhite;
  GetView()->SetFill(true);
  GetView()->SetBorder(true);
  GetView()->SetShadow(true);
  RememberPlainLook();

  KeepToOneLine(*label_);
  label_->GetView()->SetAutoHeight(true);
  label_->GetView()->SetWidth(kTextWidth);
  BindInnerButton(*button_, *this, [this] { ButtonCallback(); });
  list_->SetUserId(reinterpret_cast<UserId>(this));
  list_->SetCallback(
      [this](UserId, WidgetReport report, ByteView value) { return ListCallback(report, value); });
  SetListActive(*list_->GetView(), false);
}

CComboBox::~CComboBox() {
  if (open_) SetTransitionIdle(true);
}

void CComboBox::ApplyProperties(const PropertyList& properties) {
  RestorePlainColors();
  GetView()->SetBorder(plain_look_.border);
  GetView()->SetShadow(plain_look_.shadow);
  CControl::ApplyProperties(properties);
  RememberPlainLook();

  for (const ItemProperty& property : properties) ApplyPartProperty(property);
  list_->style.font_guid = style.font_guid;
  list_->style.font_size = style.font_size;
  list_->style.text_color.disabled = style.text_color.disabled;
  if (FindProperty(properties, PropertyId::FocusedBorderColor))
    list_->border_color = style.border.focused;
  ApplyFont(*label_);
  if (style.background.normal != 0) label_->GetView()->SetBackgroundColor(style.background.normal);
  GiveFacesToButton();
  PlaceParts();
}

void CComboBox::ApplyPartProperty(const ItemProperty& property) {
  switch (property.id) {
    case PropertyId::TextAlignment:
      label_->horizontal_alignment = static_cast<TextAlignment>(property.AsByte());
      break;
    case PropertyId::TextX:
      label_->GetView()->SetX(property.AsInt());
      break;
    case PropertyId::TextRightInset:
      label_->right_inset = property.AsInt();
      break;
    case PropertyId::OpenUpwards:
      may_open_upwards_ = property.AsFlag();
      break;
    case PropertyId::ButtonHeight:
      button_->GetView()->SetHeight(property.AsInt());
      break;
    case PropertyId::ButtonWidth:
      button_->GetView()->SetWidth(property.AsInt());
      break;
    default:
      list_->ApplyColorProperty(property);
  }
}

void CComboBox::GiveFacesToButton() {
  if (const auto face = style.Face(VisualState::Normal)) button_->SetImageA(*face);
  if (const auto face = style.Face(VisualState::Focused)) button_->SetFocusImage(*face);
  if (const auto face = style.Face(VisualState::Hovered)) button_->SetHoverImage(*face);
}

void CComboBox::PlaceParts() {
  const CView& view = *GetView();
  CView& button = *button_->GetView();
  const int room = view.GetWidth() - button.GetWidth();
  label_->GetView()->SetWidth(room - kLabelMargins * view.GetMarginX());
  button.SetPosition(room - kButtonMargins * view.GetMarginX(),
                     (view.GetHeight() - button.GetHeight()) / 2 - view.GetMarginY());
  list_->GetView()->SetWidth(view.GetWidth());
}

void CComboBox::RememberPlainLook() {
  plain_look_ = {style.text_color, style.fill, GetView()->GetBorder(), GetView()->GetShadow()};
}

void CComboBox::RestorePlainColors() {
  style.text_color = plain_look_.text_color;
  style.fill = plain_look_.fill;
}

void CComboBox::SetValueType(ValueType type) {
  CControl::SetValueType(type);
  list_->SetValueType(type);
}

void CComboBox::SetDataKind(DataKind kind) {
  CControl::SetDataKind(kind);
  list_->SetDataKind(kind);
}

void CComboBox::SetControlData(std::unique_ptr<ControlData> data) {
  if (options_ || !list_->GetControlData()) {
    options_ = std::move(data);
  } else {
    list_->SetControlData(std::move(data));
  }
}

const OptionList* CComboBox::Options() const {
  return options_ ? DataOf<OptionList>(options_.get()) : ControlDataOf<OptionList>(*list_);
}

// The list sees the options and then the value, in the order in which a box gives them.
void CComboBox::GiveOptionsToList() {
  if (!options_) return;
  list_->SetControlData(std::move(options_));
  list_->SetValue(value_);
}

void CComboBox::SetValue(Bytes value) {
  list_->SetValue(value);
  CControl::SetValue(std::move(value));
  const OptionList* list = Options();
  const size_t index =
      GetValueType() == ValueType::OneOf ? WidenNumber(LoadUnsigned(value_), ValueType::Uint16) : 0;
  if (!list || index >= list->options.size() || !list->options[index].text) return;

  const std::u16string text =
      TakeLookOfOption(*list, list->override_text.value_or(*list->options[index].text));
  if (!text.empty()) label_->SetText(text);
  ShowFrameAndButton();
  UpdateVisualState();
}

// Returns the text to show for the option `text`.
std::u16string CComboBox::TakeLookOfOption(const OptionList& list, std::u16string text) {
  RestorePlainColors();
  std::optional<MarkedOption> marked =
      GetValueType() == ValueType::OneOf ? ParseOptionMarker(list) : std::nullopt;
  marker_mode_ = marked.has_value();
  if (!marker_mode_) marked = ParseColoredOptionPrefix(text);
  if (!marked || (!marker_mode_ && marked->text.empty())) return text;

  PerVisualState<Color>& color = style.text_color;
  color.normal = color.focused = color.hovered = color.hovered_focused = marked->color;
  if (!marker_mode_)
    style.fill.normal = style.fill.focused = style.fill.hovered_focused = marked->background;
  return std::move(marked->text);
}

void CComboBox::ShowFrameAndButton() {
  GetView()->SetBorder(plain_look_.border && !marker_mode_);
  GetView()->SetShadow(plain_look_.shadow && !marker_mode_);
  button_->SetState(marker_mode_ ? ControlState::Hidden : state_);
}

void CComboBox::SetState(ControlState state) {
  if (open_ && state != ControlState::Normal) CloseDropDown();
  CSimpleControl::SetState(state);
  ShowFrameAndButton();
}

// A state without a text colour of its own looks like the next one down.
VisualState CComboBox::ColoredState() const {
  const PerVisualState<Color>& text = style.text_color;
  if (state_ == ControlState::Disabled && text.disabled != 0) return VisualState::Disabled;
  if (hovered_ && text.hovered != 0)
    return focused_ ? VisualState::HoveredFocused : VisualState::Hovered;
  return focused_ && text.focused != 0 ? VisualState::Focused : VisualState::Normal;
}

void CComboBox::UpdateVisualState() {
  const VisualState state = ColoredState();
  const bool borrows_text = state == VisualState::HoveredFocused && style.text_color[state] == 0;
  ChangeTextColor(*label_->GetView(),
                  borrows_text ? style.text_color.hovered : style.text_color[state]);

  const auto change = [this](Color& drawn, Color wanted) {
    if (wanted == 0 || wanted == drawn) return;
    drawn = wanted;
    GetView()->RequestUpdate();
  };
  change(border_color, style.border[state]);
  change(fill_color, style.fill[state]);
}

CView* CComboBox::GetContent() {
  return label_->GetView();
}

// Below the box, or above it when the list that holds the box's row has no room there.
int CComboBox::ListY() const {
  const CView& view = *GetView();
  const int below = view.GetHeight() + ScaleY(kGapBelow);
  const int height = list_->GetView()->GetHeight();
  const CView* container = NearestDelegateAncestor(NearestDelegateAncestor(&view));
  if (!may_open_upwards_ || !container) return below;
  if (view.GetAbsY() + below + height <= container->GetBounds().bottom) return below;
  // The list is the box's child, so its place is counted from the box, wherever the box sits.
  const int above = -ScaleY(kGapAbove) - height;
  return std::max(above, container->GetAbsY() - view.GetAbsY());
}

void CComboBox::OpenDropDown() {
  GiveOptionsToList();
  list_->GetView()->SetPosition(0, ListY());
  list_->HighlightSelection();
  SetListActive(*list_->GetView(), true);
  // The list reaches over the rows that follow.
  if (CView* row = NearestDelegateAncestor(GetView())) row->BringToFront();
  GetView()->BringToFront();
  open_ = true;
  SetTransitionIdle(false);
}

void CComboBox::CloseDropDown() {
  open_ = false;
  SetListActive(*list_->GetView(), false);
  CView* parent = GetView()->GetParent();
  if (parent && parent->GetLayout()) parent->GetLayout()->ApplyOrder(parent);
  GetView()->PostMessageToAncestors(ViewMessage::DropDownClosing);
  GetView()->PostMessageToAncestors(ViewMessage::DropDownClosed);
  SetTransitionIdle(true);
}

void CComboBox::OnClick(const PointerEvent&) {
  if (!IsNormal()) return;
  UpdateVisualState();
  if (open_) return CloseDropDown();
  OpenDropDown();
}

void CComboBox::OnMouseUpOutside(const PointerEvent& event) {
  const bool on_own_part =
      event.hit && event.hit != GetView() && event.hit->IsDescendantOf(GetView());
  if (open_ && !on_own_part) CloseDropDown();
}

bool CComboBox::OnKey(ControlAction action) {
  KeepAlive keep_alive(GetView());
  if (open_ && (action == ControlAction::Left || action == ControlAction::Right)) {
    CloseDropDown();
    return true;
  }
  if (open_ || action == ControlAction::Plus || action == ControlAction::Minus) {
    GiveOptionsToList();
    return list_->OnKey(action);
  }
  if (action != ControlAction::Select) return CControl::OnKey(action);
  OpenDropDown();
  return true;
}

void CComboBox::OnBlur() {
  CControl::OnBlur();
  if (open_) CloseDropDown();
  UpdateVisualState();
}

void CComboBox::ButtonCallback() {
  if (open_) return CloseDropDown();
  MoveFocusTo(GetView());
  OpenDropDown();
}

Status CComboBox::ListCallback(WidgetReport report, ByteView value) {
  if (open_) CloseDropDown();
  return report == WidgetEvent::Commit ? SendEvent(report, value) : Status::Success;
}
