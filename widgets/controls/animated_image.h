// A picture that changes with a short transition. A click sends Commit without a value.
#pragma once

#include "widgets/controls/image.h"

class CAnimatedImage : public CLayeredControl {
 public:
  enum class Transition {
    SlideAndFade,  // the new picture slides in from the right while the previous one fades
    Wipe,          // the new picture grows from the left
  };

  explicit CAnimatedImage(CView* parent);

  void ApplyProperties(const PropertyList& properties) override;
  void UpdateVisualState() override;
  CView* GetContent() override { return GetView(); }

  // Both name images of the set PropertyId::FaceSet. The first shows at once; the second is the
  // picture that the next transition starts from.
  void SetImageId(uint16_t id);
  void SetPreviousImageId(uint16_t id);
  // Finishes a running transition first.
  void StartTransition();

  void OnClick(const PointerEvent& event) override;
  void OnAnimationStep(uint32_t id, double progress) override;
  void OnAnimationFinish(uint32_t id) override;

  Transition transition = Transition::SlideAndFade;

 private:
  CAnimator animator_;
  // Where the picture rests between transitions.
  Rect home_;
};
