// A row with a title and, while hovered, a small picture at its right end that removes it. While
// interactive it sends Commit with a ValueTextRequest.
#pragma once

#include "widgets/controls/titled_control.h"

enum class ValueTextRequest : uint32_t {
  Remove = 0,    // Delete, or a click at the right end
  Activate = 3,  // F4, or the middle button anywhere else
};

class CValueText : public CTitledControl {
 public:
  explicit CValueText(CView* parent);

  void Activate() override;
  void ApplyProperties(const PropertyList& properties) override;
  void SetValue(Bytes value) override;
  void UpdateVisualState() override;

  void OnClick(const PointerEvent& event) override;
  void OnMiddleButton(const PointerEvent& event) override;
  void OnMouseMove(const PointerEvent& event) override;
  void OnMouseLeave(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override;
  void OnBlur() override;

 private:
  void OnHoverEntered(const PointerEvent& event) override { CViewDelegate::OnMouseMove(event); }
  void OnHoverLeft(const PointerEvent& event) override { CViewDelegate::OnMouseLeave(event); }
  void ApplyRowProperty(const ItemProperty& property);
  void Request(ValueTextRequest request) { Report(WidgetEvent::Commit, BytesOf(request)); }
  bool InTrailingZone(const PointerEvent& event) const;
  bool InHotBox(const PointerEvent& event) const;
  void UpdateTrailingPicture(bool hovered);

  CView* trailing_view_;
  uint16_t trailing_image_ = 0;
  uint16_t hot_trailing_image_ = 0;
  bool hot_ = false;
};
