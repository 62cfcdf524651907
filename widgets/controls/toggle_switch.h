// A two-position switch for a boolean value. It never moves by itself: Enter, or a click on the
// other half, sends Commit with the position asked for (32 bits, 1 for on), and the application
// sets the value if it agrees. It also sends PointerEntered (0) and PointerLeft (1).
//
// The "on" pictures light the left half. With the PWM and DC labels the value 1 means DC, so it is
// shown by the "off" pictures, which light the right half.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "widgets/controls/simple_control.h"
#include "widgets/front_end_services.h"

// The values of PropertyId::SwitchLabelMode.
enum class SwitchLabels : uint8_t { None = 0, OnOff = 1, PwmDc = 2 };

class CToggleSwitch : public CSimpleControl {
 public:
  explicit CToggleSwitch(CView* parent);

  void Activate() override;
  void ApplyProperties(const PropertyList& properties) override;
  // The picture follows with the next SetState or UpdateVisualState.
  void SetValue(Bytes value) override;
  void UpdateVisualState() override;
  CView* GetContent() override { return picture_view_; }

  void OnClick(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override { return ActivateOnEnter(action); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

  bool IsOn() const { return on_; }

 private:
  struct Picture {
    std::optional<Guid> file;
    ImageReference image;

    bool IsGiven() const { return file || image.id != 0; }
  };
  struct PicturePair {
    Picture on;
    Picture off;
  };
  enum class HalfNames : uint8_t { Unnamed, OnOff, OnOffCapitals, PwmDc };

  void OnHoverEntered(const PointerEvent&) override {
    ReportNumber(WidgetEvent::PointerEntered, 0);
  }
  void OnHoverLeft(const PointerEvent&) override { ReportNumber(WidgetEvent::PointerLeft, 1); }
  void StorePicture(const ItemProperty& property);
  bool IsLeftHalfLit() const { return on_ != (label_mode_ == SwitchLabels::PwmDc); }
  std::optional<ImageReference> PictureOf(VisualState state) const;
  // The first naming chooses the texts, `first` unless the labels read "PWM" and "DC"; a later one
  // fetches the chosen texts again, so that they follow a change of language.
  void NameHalves(HalfNames first);
  void PlaceLabels();

  CView* picture_view_;
  std::array<CTextLabel*, 2> labels_;
  PerVisualState<PicturePair> pictures_;
  SwitchLabels label_mode_ = SwitchLabels::OnOff;
  HalfNames half_names_ = HalfNames::Unnamed;
  bool on_ = false;
};
