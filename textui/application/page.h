// One form on the text screen: six frames, and the way back out of it.
#pragma once

#include <array>
#include <memory>

#include "textui/application/form_key.h"
#include "textui/application/frame.h"

class Page : public BaseObject {
 public:
  Page(Application& application, const PageRecord& record);

  const FormKey& form() const { return form_; }
  Frame& controls_frame() const { return FrameOf(FrameKind::Controls); }
  bool IsPageControlEditing() const;

  // Leaves a sub-page, unless its values are inconsistent; on a top-level page, offers to exit.
  void GoToParentPage();

  Status OnDraw();
  Status OnProcessAction(ActionSource& source);

 private:
  Frame& FrameOf(FrameKind kind) const { return *frames_[static_cast<size_t>(kind)]; }
  void UpdateHelpFrame();
  Status Dispatch(ActionSource& source);
  Status GoBack();
  void LeaveSubPage();

  Application& application_;
  const FormKey form_;
  const uint16_t number_;
  const uint16_t parent_;
  const uint16_t title_row_token_;
  const PageLayout& layout_;
  std::array<std::unique_ptr<Frame>, kFrameCount> frames_;  // By kind.
};
