#include "board/forms/main_forms.h"

#include "board/support/board_variables.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/base/variables.h"
#include "platform/protocols/form_table.h"
#include "platform/protocols/post_screen.h"

namespace {

using setup_forms::String;

// Setup reports a row of the form table as a question whose id is the row's number.
constexpr uint16_t kAboutRow = 0;

constexpr uint16_t Token(String string) {
  return static_cast<uint16_t>(string);
}

}  // namespace

Status MainForms::Start(ByteView package_list) {
  CreateFormVariables(setup_forms::kCreatedVariables);
  const Status status = Publish(package_list);
  if (IsError(status)) return status;
  WriteFormTable();
  if (const auto version = ReadVariableCopy(kRecordedVersionName, kBoardVariableGuid)) {
    Show(String::RecordedVersion, Widen(AsciiFromBytes(*version)));
  }
  return Status::Success;
}

// Unsupported leaves the work to setup: it stores the value, or loads the form's own default.
Status MainForms::OnCallback(efi::BrowserAction action, uint16_t question_id, void*,
                             efi::BrowserActionRequest&) {
  if (action == efi::BrowserAction::Changed && question_id == kAboutRow) {
    ShowAboutBox();
    return Status::Success;
  }
  return Status::Unsupported;
}

void MainForms::Show(String string, std::u16string_view text) const {
  SetText(Token(string), text);
}

void MainForms::WriteFormTable() const {
  const FormTableEntry rows[] = {{Package(), Token(String::AboutTitle), Token(String::AboutHelp)}};
  Bytes table;
  AppendValue<uint16_t>(table, std::size(rows));
  AppendBytes(table, BytesOf(rows));
  const FormVariable& variable = setup_forms::kBoardFormTable;
  WriteVariable(variable.name, variable.guid, variable.attributes, table);
}

void MainForms::ShowAboutBox() const {
  auto* screen = LocateProtocol<PostScreenProtocol>();
  if (!screen) return;
  uint8_t selection = 0;
  screen->ShowPostMessageBox(Text(Token(String::AboutTitle)).c_str(),
                             Text(Token(String::AboutText)).c_str(), MessageBoxType::Ok,
                             &selection);
}
