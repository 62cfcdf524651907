// A panel that slides in from the right when the pointer reaches its top-right corner, and out
// again when the pointer leaves it to the left. Its children take the focus only while it is open.
#pragma once

#include <optional>

#include "gfx/control/control.h"
#include "widgets/containers/slide.h"

class CSlidePanelContainer : public CControl {
 public:
  explicit CSlidePanelContainer(CView* parent);

  bool IsOpen() const { return open_; }

  void ApplyProperties(const PropertyList& properties) override;
  CView* GetContent() override { return panel_; }
  void OnMouseMove(const PointerEvent& event) override;
  void OnMouseLeave(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnMessage(ViewMessage message) override;
  void OnAnimationStep(uint32_t id, double value) override;
  void OnAnimationFinish(uint32_t id) override;

 private:
  void StartSlide(bool open);
  void SetShown(bool shown);

  CView* const panel_;
  CAnimator animator_;
  bool open_ = false;
  // Where the open panel rests; taken at the first opening.
  std::optional<Point> home_;
  Slide slide_;
};
