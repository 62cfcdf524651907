#include "platform/runtime/image_main.h"
#include "tests/machine/guests/test_forms/test_form_driver.h"

extern const ByteView kTestForms;
extern const ByteView kSecondForms;

Status ImageMain(efi::Handle) {
  static TestFormDriver driver;
  return driver.Start(kTestForms, kSecondForms);
}
