// Shows a form set of its own through Form Browser 2, then a message box of the text console.
#include "platform/base/debug.h"
#include "platform/base/protocols.h"
#include "platform/protocols/post_screen.h"
#include "platform/runtime/image_main.h"
#include "tests/machine/guests/test_forms/test_form_driver.h"

extern const ByteView kSecondForms;

Status ImageMain(efi::Handle) {
  SecondFormDriver forms;
  forms.Start(kSecondForms);
  efi::HiiHandle package = forms.Package();
  efi::BrowserActionRequest request{};
  auto* browser = LocateProtocol<efi::FormBrowser2>();
  const Status status = browser->SendForm(browser, &package, 1, nullptr, 0, nullptr, &request);
  forms.Withdraw();
  DebugPrint("send form: %r, request %d\n", status, request);

  uint8_t answer = 0;
  LocateProtocol<PostScreenProtocol>()->ShowPostMessageBox(u"Send Form", u"Back in text mode",
                                                           MessageBoxType::Ok, &answer);
  return status;
}
