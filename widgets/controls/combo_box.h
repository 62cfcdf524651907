// Shows the selected option of its OptionList and drops down a list to choose another. It sends
// Commit with the chosen index (32 bits), after the list has closed.
#pragma once

#include <string>

#include "widgets/controls/simple_control.h"

class CButton;
class CListBox;
struct OptionList;

class CComboBox : public CSimpleControl {
 public:
  explicit CComboBox(CView* parent);
  ~CComboBox() override;

  void ApplyProperties(const PropertyList& properties) override;
  void SetValueType(ValueType type) override;
  void SetDataKind(DataKind kind) override;
  // The list keeps the options. It is given them when it first drops down, so that a box that is
  // never opened measures none of their texts; once it has them, it follows every change at once.
  void SetControlData(std::unique_ptr<ControlData> data) override;
  void SetValue(Bytes value) override;
  void SetState(ControlState state) override;
  void UpdateVisualState() override;
  CView* GetContent() override;

  void OpenDropDown();
  void CloseDropDown();
  bool IsOpen() const { return open_; }

  void OnClick(const PointerEvent& event) override;
  void OnMouseUpOutside(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override;
  void OnBlur() override;
  // The list's messages stop here.
  void OnMessage(ViewMessage) override {}
  void OnWidthChanged() override { FitLabelWidth(*label_); }
  void OnHeightChanged() override { FitLabelHeight(*label_); }

  const CTextLabel& TextLabel() const { return *label_; }
  const CButton& Button() const { return *button_; }
  const CListBox& List() const { return *list_; }

 private:
  // What the properties gave, and an option's markup overrides while it shows.
  struct PlainLook {
    PerVisualState<Color> text_color;
    PerVisualState<Color> fill;
    bool border = true;
    bool shadow = true;
  };

  const OptionList* Options() const;
  void GiveOptionsToList();
  void ApplyPartProperty(const ItemProperty& property);
  void GiveFacesToButton();
  void PlaceParts();
  void RememberPlainLook();
  void RestorePlainColors();
  std::u16string TakeLookOfOption(const OptionList& list, std::u16string text);
  void ShowFrameAndButton();
  VisualState ColoredState() const;
  int ListY() const;
  void ButtonCallback();
  Status ListCallback(WidgetReport report, ByteView value);

  CTextLabel* label_;
  CButton* button_;
  CListBox* list_;
  std::unique_ptr<ControlData> options_;  // Until the list has them.
  PlainLook plain_look_;
  bool open_ = false;
  bool marker_mode_ = false;
  bool may_open_upwards_ = true;
};
