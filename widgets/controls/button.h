// The push button. While interactive it sends Commit (no value), FocusGained (1) and FocusLost (0),
// and with PropertyId::HoverEvents also PointerEntered (0) and PointerLeft (1). The numbers are
// 32 bits wide.
#pragma once

#include <string_view>

#include "widgets/controls/titled_control.h"

class CButton : public CTitledControl {
 public:
  explicit CButton(CView* parent) : CTitledControl(parent) {}

  void Activate() override;
  void ApplyProperties(const PropertyList& properties) override;
  void SetValue(Bytes value) override;
  void UpdateVisualState() override;

  // Sets the title without a value.
  void SetText(std::u16string_view title);
  // With SetImageA, these replace the face pictures; UpdateVisualState shows them.
  void SetHoverImage(const ImageReference& image);
  void SetFocusImage(const ImageReference& image);

  void OnClick(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override { return ActivateOnEnter(action); }
  void OnFocus() override;
  void OnBlur() override;

 private:
  void OnHoverEntered(const PointerEvent& event) override;
  void OnHoverLeft(const PointerEvent& event) override;
  void ApplyButtonProperty(const ItemProperty& property);
  void ReportPointerLeft();
  void EmitClick();

  bool activate_on_focus_ = false;
  bool click_without_focus_ = false;
  bool hover_events_ = false;
};

// Makes `button` a part of `owner`: `action` runs when it is activated.
void BindInnerButton(CButton& button, const CControl& owner, std::function<void()> action);
