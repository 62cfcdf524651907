#include "widgets/controls/image_button.h"

void CImageButton::Activate() {
  KeepAlive keep_alive(GetView());
  Report(WidgetEvent::Commit);
  UpdateVisualState();
}

void CImageButton::UpdateVisualState() {
  const uint16_t plain = toggled ? style.face_image.hovered.id : style.face_image.normal.id;
  const uint16_t highlight = style.face_image.focused.id;
  switch (GetGreyableState()) {
    case VisualState::Hovered:
    case VisualState::HoveredFocused:
      if (has_face_.hovered)
        ShowPictures(toggled ? style.face_image.hovered_focused.id : highlight);
      return;
    case VisualState::Focused:
      return toggled ? ShowPictures(plain, highlight) : ShowPictures(highlight);
    default:
      return ShowPictures(plain);
  }
}

void CImageButton::ShowPictures(uint16_t back_id, uint16_t front_id) {
  const Guid& set = style.face_image.normal.guid;
  if (back_id != 0) ShowImage(*back_layer_, {set, back_id});
  if (front_id == 0) return front_layer_->SetShowImage(false);
  ShowImage(*front_layer_, {set, front_id});
}
