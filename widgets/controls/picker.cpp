#include "widgets/controls/picker.h"

#include <algorithm>

#include "gfx/canvas/screen_scale.h"
#include "gfx/text/text_label.h"
#include "gfx/text/text_paint.h"
#include "widgets/containers/navigation.h"
#include "widgets/controls/button.h"
#include "widgets/front_end_services.h"
#include "widgets/layouts/axis.h"
#include "widgets/layouts/placement_layout.h"

namespace {

// On the design grid.
constexpr int kSetTextX = 30;
constexpr int kCancelTextX = 15;

struct FaceProperties {
  PropertyId file;
  PropertyId set;
  PropertyId image;
};

struct ButtonFaces {
  FaceProperties normal;
  FaceProperties hovered;
  FaceProperties focused;
};

using enum PropertyId;
constexpr ButtonFaces kUpFaces{{UpFile, UpSet, UpImage},
                               {HoveredUpFile, HoveredUpSet, HoveredUpImage},
                               {FocusedUpFile, FocusedUpSet, FocusedUpImage}};
constexpr ButtonFaces kDownFaces{{DownFile, DownSet, DownImage},
                                 {HoveredDownFile, HoveredDownSet, HoveredDownImage},
                                 {FocusedDownFile, FocusedDownSet, FocusedDownImage}};
constexpr ButtonFaces kSetFaces{{ConfirmFile, ConfirmSet, ConfirmImage},
                                {HoveredConfirmFile, HoveredConfirmSet, HoveredConfirmImage},
                                {FocusedConfirmFile, FocusedConfirmSet, FocusedConfirmImage}};
constexpr ButtonFaces kCancelFaces{{CancelFile, CancelSet, CancelImage},
                                   {HoveredCancelFile, HoveredCancelSet, HoveredCancelImage},
                                   {FocusedCancelFile, FocusedCancelSet, FocusedCancelImage}};

constexpr PropertyId kTitleProperties[] = {
    TextColor, Background, Font, FontSize, FocusedTextColor, DisabledTextColor, HoveredTextColor};

int NumberOf(const PropertyList& properties, PropertyId id) {
  const ItemProperty* property = FindProperty(properties, id);
  return property ? property->AsInt() : 0;
}

std::optional<ImageReference> FindFace(const PropertyList& properties, const FaceProperties& ids) {
  if (const auto* file = FindProperty(properties, ids.file))
    return ImageReference::File(file->AsGuid());
  ImageReference face =
      ImageReference::InSetupSet(static_cast<uint16_t>(NumberOf(properties, ids.image)));
  if (face.id == 0) return std::nullopt;
  if (const auto* set = FindProperty(properties, ids.set)) face.guid = set->AsGuid();
  return face;
}

void GiveFaces(CButton& button, const PropertyList& properties, const ButtonFaces& ids) {
  if (const auto face = FindFace(properties, ids.normal)) button.SetImageA(*face);
  if (const auto face = FindFace(properties, ids.hovered)) button.SetHoverImage(*face);
  if (const auto face = FindFace(properties, ids.focused)) button.SetFocusImage(*face);
}

void StyleTitle(CButton& button, const PropertyList& properties, int design_x) {
  PropertyList own{{TextX, ScaleX(design_x)}, {TextVerticalAlignment, Alignment::Center}};
  for (const PropertyId id : kTitleProperties) {
    if (const ItemProperty* property = FindProperty(properties, id)) own.push_back(*property);
  }
  button.ApplyProperties(own);
}

// Given at each opening, so that the title follows a change of the language since the last one.
void ShowTitle(CButton& button, WidgetText title, int design_x) {
  const std::u16string text = TranslatedText(title);
  button.SetText(text);

  // The design's place suits the English titles; a longer translation is centred to stay whole.
  CView& view = *button.TextLabel().GetView();
  const int button_width = button.GetView()->GetWidth();
  const int text_width = MeasureTextRange(text, button.TextLabel().Paint());
  int x = ScaleX(design_x);
  if (x + text_width > button_width) x = std::max(0, (button_width - text_width) / 2);
  view.SetX(x);
  view.SetWidth(button_width - x);
}

}  // namespace

CPicker::CPicker(CView* parent, Color text_color)
    : CSimpleControl(parent),
      label_(CreateTextLabel(ContentView(), kTextSize, text_color)),
      panel_(CView::Create(ContentView())) {
  KeepToOneLine(*label_);
  label_->GetView()->SetAutoHeight(true);
  label_->GetView()->SetWidth(kTextWidth);

  const Ref<CPlacementLayout> layout = MakeRef<CPlacementLayout>();
  layout_ = layout.Get();
  panel_->SetLayout(layout);
  panel_->AddListener(GetView(), ViewChange::kLayout, [this] {
    if (open_) OnHeightChanged();
  });

  // The layout places them in this order.
  for (size_t i = 0; i < kFields; ++i) up_buttons_[i] = AddButton([this, i] { Step(i, true); });
  for (CTextLabel*& field : fields_) {
    field = CreateTextLabel(panel_, kTextSize, kTextColor);
    KeepToOneLine(*field);
    field->horizontal_alignment = ::TextAlignment::Center;
  }
  for (size_t i = 0; i < kFields; ++i) down_buttons_[i] = AddButton([this, i] { Step(i, false); });
  set_button_ = AddButton([this] { OnSetButton(); });
  cancel_button_ = AddButton([this] { OnCancelButton(); });
  ShowPanel(false);
}

CButton* CPicker::AddButton(std::function<void()> action) {
  CButton* button = Create<CButton>(panel_);
  BindInnerButton(*button, *this, std::move(action));
  return button;
}

void CPicker::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  PlaceText(properties);
  const int width = NumberOf(properties, FieldWidth);
  const int height = NumberOf(properties, FieldHeight);
  for (CView* field : FieldViews()) {
    field->SetSize(width, height);
    if (style.background.normal != 0) field->SetBackgroundColor(style.background.normal);
  }
  StyleButtons(properties, width, height);

  SetLayoutMargins(*layout_, style);
  layout_->Layout(panel_);
  OnHeightChanged();
}

void CPicker::PlaceText(const PropertyList& properties) {
  CView& text = *label_->GetView();
  if (const auto* placement = FindProperty(properties, PropertyId::TextAlignment)) {
    label_->vertical_placement = static_cast<VerticalPlacement>(placement->AsByte());
  }
  label_->right_inset = NumberOf(properties, TextRightInset);
  ApplyFont(*label_);
  if (style.background.normal != 0) text.SetBackgroundColor(style.background.normal);
  text.SetX(NumberOf(properties, TextX));
  text.SetWidth(GetView()->GetWidth());
}

void CPicker::StyleButtons(const PropertyList& properties, int width, int height) {
  for (CView* child = panel_->GetFirstChild(); child; child = child->GetNextSibling()) {
    if (child->GetControl()) child->SetSize(width, height);
  }
  StyleTitle(*set_button_, properties, kSetTextX);
  StyleTitle(*cancel_button_, properties, kCancelTextX);
  for (CButton* button : up_buttons_) GiveFaces(*button, properties, kUpFaces);
  for (CButton* button : down_buttons_) GiveFaces(*button, properties, kDownFaces);
  GiveFaces(*set_button_, properties, kSetFaces);
  GiveFaces(*cancel_button_, properties, kCancelFaces);
}

void CPicker::SetValue(Bytes value) {
  CControl::SetValue(std::move(value));
  const std::u16string text = FormatSetupValue(value_, GetValueType()).value_or(u"");
  if (!text.empty()) label_->SetText(text);
  FollowLabelSize(*label_, !text.empty());
}

void CPicker::UpdateVisualState() {
  if (open_) return;
  Color color = style.text_color.normal;
  if (focused_ && style.text_color.focused != 0) color = style.text_color.focused;
  if (state_ == ControlState::Disabled && style.text_color.disabled != 0)
    color = style.text_color.disabled;
  ChangeTextColor(*label_->GetView(), color);
}

CView* CPicker::GetContent() {
  return label_->GetView();
}

void CPicker::OnWidthChanged() {
  FitLabelWidth(*label_);
  if (!label_->GetView()->GetAutoWidth()) panel_->SetWidth(ContentView()->GetWidth());
}

void CPicker::OnHeightChanged() {
  const bool follows_panel = open_ && GetView()->GetAutoHeight();
  if (!follows_panel) FitLabelHeight(*label_);
  const int height = follows_panel ? layout_->Extent() : ContentView()->GetHeight();
  ResizeOn(Axis::Y, *panel_, height);
  ResizeOn(Axis::Y, *ContentView(), height);
}

std::array<CView*, CPicker::kFields> CPicker::FieldViews() const {
  return {fields_[0]->GetView(), fields_[1]->GetView(), fields_[2]->GetView()};
}

void CPicker::ShowPanel(bool shown) {
  open_ = shown;
  GetView()->Invalidate();
  label_->GetView()->SetVisible(!shown);
  panel_->SetVisible(shown);
  for (CView* child = panel_->GetFirstChild(); child; child = child->GetNextSibling()) {
    if (CControl* button = child->GetControl()) {
      button->SetState(shown ? ControlState::Normal : ControlState::Hidden);
    } else {
      child->SetEnabled(shown);
      child->SetVisible(shown);
    }
  }
  OnHeightChanged();
}

void CPicker::ShowFields() {
  for (size_t i = 0; i < kFields; ++i) fields_[i]->SetText(FieldText(edited_, i));
}

void CPicker::MarkField(size_t field) {
  marked_field_ = field;
  for (size_t i = 0; i < kFields; ++i) {
    CView& view = *fields_[i]->GetView();
    view.SetShadow(i == field);
    ChangeTextColor(view, i == field ? style.text_color.focused : style.text_color.normal);
  }
  MoveFocusTo(fields_[field]->GetView());
}

bool CPicker::OpenPopup() {
  const std::optional<efi::Time> time = ValueTime(value_);
  if (!IsNormal() || !time) return false;
  edited_ = *time;
  SendEvent(WidgetEvent::Timer, BytesOf(PickerPanel::Opened));
  ShowPanel(true);
  GetView()->SetHeight(panel_->GetHeight());
  ShowTitle(*set_button_, WidgetText::PickerSet, kSetTextX);
  ShowTitle(*cancel_button_, WidgetText::PickerCancel, kCancelTextX);
  ShowFields();
  InsertFocusViews(GetView(), FieldViews());
  MarkField(0);
  return true;
}

void CPicker::ClosePopup() {
  ShowPanel(false);
  // Esc, "Cancel" or a release outside bring no new value to size the view from.
  FollowLabelSize(*label_, !label_->GetText().empty());
  MoveFocusTo(GetView());
  RemoveFocusViews(GetView(), FieldViews());
  SendEvent(WidgetEvent::Timer, BytesOf(PickerPanel::Closed));
}

bool CPicker::OnKey(ControlAction action) {
  KeepAlive keep_alive(GetView());
  if (!open_) return action == ControlAction::Select ? OpenPopup() : CControl::OnKey(action);
  switch (action) {
    case ControlAction::Left:
    case ControlAction::Right:
    case ControlAction::Up:
    case ControlAction::Down:
      return OnArrowKey(action);
    case ControlAction::Select:
      OnSetButton();  // Closes the panel too.
      return true;
    case ControlAction::Abort:
      ClosePopup();
      return true;
    default:
      return false;
  }
}

bool CPicker::OnArrowKey(ControlAction action) {
  const CView* focus = NavigateFocus(FocusRequest::Current);
  if (!focus) return false;
  if (focus == set_button_->GetView() || focus == cancel_button_->GetView()) {
    const CButton* other = focus == set_button_->GetView() ? cancel_button_ : set_button_;
    MoveFocusTo(other->GetView());
    return true;
  }
  const std::array<CView*, kFields> views = FieldViews();
  const size_t field = std::ranges::find(views, focus) - views.begin();
  if (field == kFields) return true;

  if (action == ControlAction::Up || action == ControlAction::Down) {
    Step(field, action == ControlAction::Up);
  } else {
    MarkField((field + (action == ControlAction::Right ? 1 : kFields - 1)) % kFields);
  }
  return true;
}

void CPicker::Step(size_t field, bool up) {
  StepField(edited_, field, up);
  ShowFields();
}

int CPicker::Wrapped(int number, bool up, int minimum, int maximum) {
  if (up) return number < minimum || number >= maximum ? minimum : number + 1;
  return number <= minimum || number > maximum ? maximum : number - 1;
}

void CPicker::OnSetButton() {
  if (std::optional<efi::Time> time = ValueTime(value_)) {
    StoreFields(edited_, *time);
    value_ = TimeValue(*time);
    SendEvent(WidgetEvent::Commit, value_);
  }
  ClosePopup();
}

void CPicker::OnCancelButton() {
  SendEvent(WidgetEvent::Commit);
  ClosePopup();
}

// A click between the panel's buttons has given the focus to the picker: the keys need it back.
void CPicker::OnClick(const PointerEvent&) {
  if (open_) MarkField(marked_field_);
}

void CPicker::OnMouseUpOutside(const PointerEvent& event) {
  const bool on_picker =
      event.hit && (event.hit == GetView() || event.hit->IsDescendantOf(GetView()));
  if (IsNormal() && open_ && !on_picker) ClosePopup();
}
