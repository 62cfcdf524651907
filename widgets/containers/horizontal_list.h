// A scrolling row, for tab strips and toolbars. The arrows move the focus along it, wrapping
// around at the ends unless told not to, and can activate each item that they land on.
#pragma once

#include "widgets/containers/list_container.h"

class CHorizontalListContainer : public CListContainer {
 public:
  static constexpr char kTag[] = "CHorizontalListContainer";

  explicit CHorizontalListContainer(CView* parent);

  void ApplyProperties(const PropertyList& properties) override;
  bool OnKey(ControlAction action) override;
  void OnMessage(ViewMessage message) override;

 private:
  bool Step(Direction direction);

  bool activate_on_move_ = false;
  bool no_wrap_ = false;
};
