// The base of the widgets whose look follows the pointer, the focus and the state, and the small
// steps that they have in common.
#pragma once

#include <string_view>

#include "gfx/control/control.h"
#include "widgets/values/setup_value.h"
#include "widgets/widget_event.h"

class CTextLabel;

class CSimpleControl : public CControl {
 public:
  using CControl::CControl;

  // Each of these ends in UpdateVisualState. Only a control in the normal state is hovered.
  void OnMouseMove(const PointerEvent& event) override;
  void OnMouseLeave(const PointerEvent& event) override;
  void OnFocus() override;
  void OnBlur() override;
  void SetState(ControlState state) override;

 protected:
  static constexpr int kTextSize = 20;
  static constexpr int kTextWidth = 300;
  static constexpr Color kTextColor = 0xFF404040;

  // Called once the look has followed.
  virtual void OnHoverEntered(const PointerEvent& /*event*/) {}
  virtual void OnHoverLeft(const PointerEvent& /*event*/) {}

  bool IsNormal() const { return state_ == ControlState::Normal; }
  // The visual state in which `greyed` counts as disabled.
  VisualState GetGreyableState() const { return greyed ? VisualState::Disabled : GetVisualState(); }

  // For OnKey and OnClick of the widgets that are activated by them.
  bool ActivateOnEnter(ControlAction action);
  void ActivateOnClick();
  // Sends the event when the control is interactive.
  void Report(WidgetEvent event, ByteView value = {});
  void ReportNumber(WidgetEvent event, uint32_t number) { Report(event, BytesOf(number)); }

  // Gives the label the font and the size that the properties named.
  void ApplyFont(CTextLabel& label) const;
  // Without a background property, the normal state keeps the view's present background.
  void AdoptViewBackground();
  // Sizes the content view, and with it a label's view unless that follows its text.
  void FitLabelWidth(const CTextLabel& label);
  void FitLabelHeight(const CTextLabel& label);
  // The other way round, on the axes where the label's view follows its text. No text takes no
  // room.
  void FollowLabelSize(const CTextLabel& label, bool has_text, int minimum_height = 0);
};

// A vertically centred label whose size is given on the design grid.
CTextLabel* CreateTextLabel(CView* parent, int design_font_size, Color color);
// Makes it one line, cut at the last character that fits.
void KeepToOneLine(CTextLabel& label);
// Repaints only when the text differs.
void ChangeText(CTextLabel& label, std::u16string_view text);

// A colour of 0 keeps the present one.
void ChangeTextColor(CView& view, Color color);
// Repaints only when the colour differs.
void ChangeBackground(CView& view, Color color);
void ShowImage(CView& view, const ImageReference& image);
