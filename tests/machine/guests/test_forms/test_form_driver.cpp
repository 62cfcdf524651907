#include "tests/machine/guests/test_forms/test_form_driver.h"

#include "platform/base/debug.h"
#include "platform/base/protocols.h"
#include "platform/protocols/setup_services.h"

namespace {

using test_forms::Question;
using test_forms::String;
using Request = efi::BrowserActionRequest;

constexpr uint8_t kRefusedSpeed = 13;
constexpr size_t kLightOffset = 6;
constexpr uint16_t kNoLegend = 0xFFFF;

constexpr std::pair<Question, Request> kRequests[] = {
    {Question::RequestReset, Request::Reset},
    {Question::RequestSubmit, Request::Submit},
    {Question::RequestExit, Request::Exit},
    {Question::SubmitAndLeave, Request::FormSubmitExit},
    {Question::DiscardAndLeave, Request::FormDiscardExit},
    {Question::Apply, Request::FormApply},
    {Question::Discard, Request::FormDiscard},
};

constexpr uint16_t TokenOf(String string) {
  return static_cast<uint16_t>(string);
}

PostScreenProtocol& Screen() {
  return *LocateProtocol<PostScreenProtocol>();
}

SetupServicesProtocol& Services() {
  return *LocateProtocol<SetupServicesProtocol>();
}

void AskQuestion() {
  uint8_t answer = 0xFF;
  Screen().ShowPostMessageBox(u"Test Device", u"Is the light on?", MessageBoxType::YesNo, &answer);
  DebugPrint("forms: answer %d\n", answer);
}

// Stays at 42 percent for a few seconds.
void ShowProgress() {
  constexpr int kUpdates = 100;
  constexpr size_t kMicrosecondsPerUpdate = 30'000;
  void* box = nullptr;
  const auto show = [&](ProgressBoxOperation operation, uint64_t percent) {
    Screen().ShowPostProgressBox(operation, u"Test Device", u"Working", nullptr, percent, &box,
                                 nullptr);
  };
  show(ProgressBoxOperation::Open, 0);
  for (int i = 0; i < kUpdates; ++i) {
    show(ProgressBoxOperation::Update, 42);
    BootServices().Stall(kMicrosecondsPerUpdate);
  }
  show(ProgressBoxOperation::Close, 100);
  DebugPrint("forms: progress done\n");
}

void SwitchLightOn() {
  const FormVariable& variable = test_forms::kTestDevice;
  void* data = nullptr;
  size_t size = 0;
  const Status status =
      Services().FindVariableByName(variable.name.data(), &variable.guid, &data, &size);
  if (!IsError(status)) StoreAt<uint8_t>({static_cast<uint8_t*>(data), size}, kLightOffset, 1);
}

}  // namespace

Status SecondFormDriver::Start(ByteView package_list) {
  CreateFormVariables(second_forms::kCreatedVariables);
  return Publish(package_list);
}

Status SecondFormDriver::Send(efi::HiiHandle package, Request* request) {
  auto* browser = LocateProtocol<efi::FormBrowser2>();
  return browser->SendForm(browser, &package, 1, nullptr, 0, nullptr, request);
}

Status SecondFormDriver::OnCallback(efi::BrowserAction action, uint16_t question_id, void*,
                                    Request& request) {
  if (action != efi::BrowserAction::Changed) return Status::Unsupported;
  if (second_forms::Question{question_id} == second_forms::Question::Unplug) {
    Withdraw();
  } else if (second_forms::Question{question_id} == second_forms::Question::Nest) {
    DebugPrint("forms: nested %r\n", Send(Package()));
  } else {
    request = Request::Exit;
  }
  return Status::Success;
}

Status TestFormDriver::Start(ByteView package_list, ByteView second_package_list) {
  second_package_list_ = second_package_list;
  CreateFormVariables(test_forms::kCreatedVariables);
  return Publish(package_list);
}

Status TestFormDriver::OnCallback(efi::BrowserAction action, uint16_t question_id, void* value,
                                  Request& request) {
  const Question question{question_id};
  if (action == efi::BrowserAction::Changing && question == Question::Speed) {
    return *static_cast<uint8_t*>(value) == kRefusedSpeed ? Status::AccessDenied : Status::Success;
  }
  if (action != efi::BrowserAction::Changed) return Status::Unsupported;
  for (const auto& [button, its_request] : kRequests) {
    if (button == question) request = its_request;
  }
  RunService(question);
  return Status::Success;
}

void TestFormDriver::RunService(Question button) {
  switch (button) {
    case Question::Ask:
      return AskQuestion();
    case Question::Progress:
      return ShowProgress();
    case Question::Menu:
      return ShowMenu();
    case Question::AskName:
      return AskForName();
    case Question::SwitchLightOn:
      return SwitchLightOn();
    case Question::Install:
      second_.Start(second_package_list_);
      return;
    case Question::Remove:
      return second_.Withdraw();
    default:
      return;
  }
}

void TestFormDriver::ShowMenu() const {
  MenuItem items[] = {
      {TokenOf(String::Apple)}, {MenuItem::kHiddenToken}, {TokenOf(String::Cherry)}};
  uint16_t selection = 0;
  const Status status = Screen().ShowPostMenu(Package(), TokenOf(String::MenuTitle), kNoLegend,
                                              items, std::size(items), &selection);
  DebugPrint("forms: menu %r %d\n", status, selection);
}

void TestFormDriver::AskForName() const {
  char16_t name[9] = u"old";
  Services().ShowTextInputDialog(Package(), TokenOf(String::NameTitle), TokenOf(String::NamePrompt),
                                 name, std::size(name) - 1);
  DebugPrint("forms: name %s\n", name);
}
