#include "textui/application/hot_objects.h"

#include "engine/base/model.h"
#include "engine/base/text_application.h"

Status ShortcutKeyObject::OnProcessAction(ActionSource& source) {
  if (!source.key() || !Matches(*source.key())) return Status::Unsupported;
  Notify({});
  source.ClearAction();
  return Status::Success;
}

Status ClickRegionObject::OnProcessAction(ActionSource& source) {
  const PointerEventRecord* pointer = source.pointer();
  const std::optional<uint16_t> page = TextApplicationPage();
  if (!pointer || !page || IsModalPage(*page)) return Status::Unsupported;
  if (pointer->column < region_.left || pointer->column > region_.right) return Status::Unsupported;
  if (pointer->row < region_.top || pointer->row > region_.bottom) return Status::Unsupported;
  Notify({});
  source.ClearAction();
  return Status::Success;
}
