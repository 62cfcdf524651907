#include "frontend/session/form_exits.h"

#include "engine/base/model.h"
#include "engine/model/callbacks.h"
#include "engine/values/page_values.h"
#include "frontend/forms/form_pages.h"
#include "frontend/items/pages.h"
#include "frontend/session/confirmed_actions.h"

namespace {

void DiscardCurrentForm() {
  Callbacks().values_discarded = true;
  DiscardPageValues(Pages().current_page_number);
}

bool SubmitCurrentForm() {
  return CheckSaved(SubmitPageValues(Pages().current_page_number));
}

}  // namespace

void EscapeFromForm() {
  PageState& pages = Pages();
  pages.history_direction = HistoryDirection::Back;
  const PageRecord* favorites = FindSetupPage(FormId::Favorites);
  if (pages.favorites_mode && pages.history_depth == 1 && favorites) {
    return GotoForm(favorites->page_number);
  }
  LeaveCurrentForm();
}

void LeaveCurrentForm() {
  const PageRecord* page = GetPageRecord(Pages().current_page_number);
  if (page && page->handle && !IsTopLevelPage(*page)) return GotoForm(page->parent_page);
  Pages().history_direction = HistoryDirection::Forward;
  AskToConfirm(kExitWithoutSavingMessage, ConfirmedAction::DiscardToLauncher);
}

Status HandleBrowserActionRequest(BrowserActionRequest request) {
  switch (request) {
    case BrowserActionRequest::Reset:
      if (Model().send_form) Model().reset_requested = true;
      ConfirmResetWithoutSaving();
      break;
    case BrowserActionRequest::Submit:
      ConfirmSaveAndExit();
      break;
    case BrowserActionRequest::Exit:
      ConfirmExitWithoutSaving();
      break;
    case BrowserActionRequest::FormSubmitExit:
      if (SubmitCurrentForm()) LeaveCurrentForm();
      break;
    case BrowserActionRequest::FormDiscardExit:
      DiscardCurrentForm();
      LeaveCurrentForm();
      break;
    case BrowserActionRequest::FormApply:
      SubmitCurrentForm();
      break;
    case BrowserActionRequest::FormDiscard:
      DiscardCurrentForm();
      break;
    default:
      break;
  }
  return Status::Success;
}
