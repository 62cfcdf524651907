#include "board/forms/deletion_forms.h"
#include "board/forms/main_forms.h"
#include "platform/runtime/image_main.h"

extern const ByteView kSetupForms;
extern const ByteView kDeletionForms;

Status ImageMain(efi::Handle) {
  static MainForms main_forms;
  static DeletionForms deletion_forms;
  const Status status = main_forms.Start(kSetupForms);
  // A failure would unload the image from under the main form set, and setup works without this
  // one.
  if (!IsError(status)) deletion_forms.Start(kDeletionForms);
  return status;
}
