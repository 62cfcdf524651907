#include "frontend/items/item_record.h"

#include "platform/base/text.h"

ItemRecord::~ItemRecord() {
  if (text) WipeAndFreeString(*text);
  Wipe(content);
}

bool ItemRecord::IsQuestion() const {
  return control && type >= ItemType::Row && type <= ItemType::QuestionTitle;
}

const ControlRecord* ItemRecord::ControlOfType(ControlType control_type) const {
  return control && control->type == control_type ? &*control : nullptr;
}
