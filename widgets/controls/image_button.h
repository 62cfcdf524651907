// A clickable picture with a toggled look. While interactive it sends Commit without a value.
//
// Its four pictures are images of the set PropertyId::FaceSet: FaceImage is the normal one,
// FocusedFaceImage the highlighted, HoveredFaceImage the toggled and HoveredFocusedFaceImage the
// toggled and highlighted one.
#pragma once

#include "widgets/controls/image.h"

class CImageButton : public CImage {
 public:
  explicit CImageButton(CView* parent) : CImage(parent) {}

  void Activate() override;
  void UpdateVisualState() override;
  void OnClick(const PointerEvent&) override { ActivateOnClick(); }
  bool OnKey(ControlAction action) override { return ActivateOnEnter(action); }

  // Shown by the next UpdateVisualState.
  bool toggled = false;

 private:
  // An id of 0 keeps the back picture, or hides the front one.
  void ShowPictures(uint16_t back_id, uint16_t front_id = 0);
};
