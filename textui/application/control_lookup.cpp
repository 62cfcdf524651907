/*
 * Looks up controls and the editing state on the current page of the running text application;
 * without an application or a page, the answers are null and false.
 */
#include "textui/controls/control_lookup.h"

#include "textui/application/application.h"

namespace {

Page* CurrentPage() {
  // The cast is unchecked, so RunningTextApplication() may hold nothing but an Application.
  auto* application = static_cast<Application*>(RunningTextApplication().get());
  return application ? application->CurrentPage() : nullptr;
}

}  // namespace

BaseControl* FindControlByQuestion(ControlType type, efi::HiiHandle handle, uint16_t question_id) {
  Page* page = CurrentPage();
  if (!page) return nullptr;
  for (const auto& control : page->controls_frame().controls()) {
    const ControlRecord& record = control->record();
    if (record.type == type && record.handle == handle && record.question_id == question_id) {
      // The page still owns the control, so the pointer ends with the page.
      return control.get();
    }
  }
  return nullptr;
}

bool IsCurrentPageEditing() {
  return CurrentPage() && CurrentPage()->IsPageControlEditing();
}
