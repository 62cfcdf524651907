// The root of a dialog: a page container that the focus never leaves by the keyboard.
#pragma once

#include "widgets/containers/page_container.h"

class CPopupContainer : public CPageContainer {
 public:
  using CPageContainer::CPageContainer;

  // With a timer period, a popup sends the timer event twice per period.
  void ApplyProperties(const PropertyList& properties) override;
  void OnMessage(ViewMessage message) override;

 private:
  CTimerSink second_timer_;
};
