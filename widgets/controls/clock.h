// Shows the machine's date, time and weekday, with a small button in its top right corner. While
// interactive it sends Commit, without a value, when it or that button is activated.
#pragma once

#include "gfx/time/timer_service.h"
#include "widgets/controls/simple_control.h"

class CButton;

class CClock : public CSimpleControl {
 public:
  explicit CClock(CView* parent);

  void Activate() override { Report(WidgetEvent::Commit); }
  void ApplyProperties(const PropertyList& properties) override;
  void SetState(ControlState state) override;
  void UpdateVisualState() override;
  CView* GetContent() override;

  void OnClick(const PointerEvent&) override { ActivateOnClick(); }
  bool OnKey(ControlAction action) override { return ActivateOnEnter(action); }

  const CTextLabel& TimeLabel() const { return *time_; }
  const CTextLabel& DateLabel() const { return *date_; }
  const CTextLabel& WeekdayLabel() const { return *weekday_; }

 private:
  void OnHoverEntered(const PointerEvent& event) override { CViewDelegate::OnMouseMove(event); }
  void OnHoverLeft(const PointerEvent& event) override { CViewDelegate::OnMouseLeave(event); }
  void PlaceLabels();
  void ShowTimeAndWeekday(const efi::Time& now);
  void OnTick();

  CTextLabel* time_;
  CTextLabel* date_;
  CTextLabel* weekday_;
  CButton* button_;
  CTimerSink timer_;
};
