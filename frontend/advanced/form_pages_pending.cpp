// Stands in until this module is written.
#include "frontend/advanced/form_pages.h"

void BuildFormRows(uint16_t, uint16_t) {}

PageItem* FindFormPage(uint16_t) {
  return nullptr;
}

void RetireFormPage(uint16_t) {}

void GotoForm(uint16_t) {}

void ShowItemHelp(ItemRecord&, const ItemEvent&) {}

LayoutPropertyList QuestionRowLayouts() {
  return {};
}
