// What the date and the time picker share. Closed, a picker shows its value as one line. Enter
// replaces that by a panel with three fields, a button above and below each, "Set" and "Cancel",
// which edits a copy of the value.
//
// It sends Timer with a PickerPanel when the panel opens and closes, Commit with the new value for
// "Set" and Enter, and Commit without a value for "Cancel".
#pragma once

#include <array>
#include <string>

#include "widgets/controls/simple_control.h"

class CButton;
class CPlacementLayout;

class CPicker : public CSimpleControl {
 public:
  static constexpr size_t kFields = 3;

  void ApplyProperties(const PropertyList& properties) override;
  void SetValue(Bytes value) override;
  void UpdateVisualState() override;
  CView* GetContent() override;

  void OnClick(const PointerEvent& event) override;
  void OnMouseMove(const PointerEvent&) override {}
  void OnMouseLeave(const PointerEvent&) override {}
  void OnMouseUpOutside(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

  bool IsOpen() const { return open_; }
  const CTextLabel& TextLabel() const { return *label_; }
  const CView& Panel() const { return *panel_; }

 protected:
  CPicker(CView* parent, Color text_color);

  virtual void StepField(efi::Time& time, size_t field, bool up) const = 0;
  virtual std::u16string FieldText(const efi::Time& time, size_t field) const = 0;
  // Copies the three fields, and no others.
  virtual void StoreFields(const efi::Time& edited, efi::Time& value) const = 0;

  // One step from `number`, wrapping at and beyond the limits.
  static int Wrapped(int number, bool up, int minimum, int maximum);

 private:
  CButton* AddButton(std::function<void()> action);
  void StyleButtons(const PropertyList& properties, int width, int height);
  void PlaceText(const PropertyList& properties);
  void ShowPanel(bool shown);
  void ShowFields();
  void MarkField(size_t field);
  std::array<CView*, kFields> FieldViews() const;

  bool OpenPopup();
  void ClosePopup();
  bool OnArrowKey(ControlAction action);
  void Step(size_t field, bool up);
  void OnSetButton();
  void OnCancelButton();

  CTextLabel* label_;
  CView* panel_;
  CPlacementLayout* layout_ = nullptr;
  std::array<CButton*, kFields> up_buttons_{};
  std::array<CTextLabel*, kFields> fields_{};
  std::array<CButton*, kFields> down_buttons_{};
  CButton* set_button_ = nullptr;
  CButton* cancel_button_ = nullptr;
  efi::Time edited_;
  size_t marked_field_ = 0;
  bool open_ = false;
};
