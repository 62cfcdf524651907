// Shows a form set of its own through Form Browser 2, then a message box of the text console
// when the setup driver runs.
#include "platform/base/debug.h"
#include "platform/base/protocols.h"
#include "platform/protocols/post_screen.h"
#include "platform/runtime/image_main.h"
#include "tests/machine/guests/test_forms/test_form_driver.h"

extern const ByteView kSecondForms;

namespace {

efi::HiiHandle AddListWithoutForms() {
  constexpr uint32_t kEndPackage = 0xDF000004;
  constexpr Guid kName = "91C4E7A2-3D58-4B06-8F1E-A7250D9B6C43"_guid;
  Bytes list = ToVector(BytesOf(kName));
  AppendValue(list, uint32_t{sizeof(efi::HiiPackageListHeader) + sizeof kEndPackage});
  AppendValue(list, kEndPackage);
  efi::HiiHandle package = nullptr;
  auto* database = LocateProtocol<efi::HiiDatabase>();
  database->NewPackageList(database, reinterpret_cast<efi::HiiPackageListHeader*>(list.data()),
                           nullptr, &package);
  if (!package) Panic("send form: the empty list was refused");
  return package;
}

}  // namespace

Status ImageMain(efi::Handle) {
  SecondFormDriver forms;
  forms.Start(kSecondForms);
  DebugPrint("send form: without forms %r\n", SecondFormDriver::Send(AddListWithoutForms()));
  efi::BrowserActionRequest request{};
  const Status status = SecondFormDriver::Send(forms.Package(), &request);
  forms.Withdraw();
  DebugPrint("send form: %r, request %d\n", status, request);

  // Without the setup driver the firmware's own browser has shown the forms, and there is no POST
  // screen to come back to.
  auto* post_screen = LocateProtocol<PostScreenProtocol>();
  uint8_t answer = 0;
  if (post_screen)
    post_screen->ShowPostMessageBox(u"Send Form", u"Back in text mode", MessageBoxType::Ok,
                                    &answer);
  return status;
}
