// Uses the board's console and variable services as the setup driver does, and logs what it finds.

#include "board/support/key_injection.h"
#include "platform/base/debug.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/base/variables.h"
#include "platform/protocols/console_control.h"
#include "platform/protocols/key_code_input.h"
#include "platform/runtime/image_main.h"

namespace {

void ProbeVariables() {
  for (const char16_t* name : {u"PlatformLangCodes", u"PlatformLang"}) {
    const auto text = ReadVariableCopy(name, efi::kGlobalVariableGuid);
    DebugPrint("probe: %s %a\n", name, AsciiFromBytes(text.value_or(Bytes())));
  }
  DebugPrint("probe: indications %r\n",
             WriteVariable(u"OsIndicationsSupported", efi::kGlobalVariableGuid, efi::kVariableBsRt,
                           BytesOf(uint64_t{1})));
  WriteVariable(u"PlatformLang", efi::kGlobalVariableGuid, efi::kVariableNvBsRt, BytesOf("zh-cht"));
}

void ProbeTextOutput() {
  efi::SimpleTextOutput* output = SystemTable().console_out;
  output->Reset(output, false);
  size_t columns = 0;
  size_t rows = 0;
  output->QueryMode(output, output->mode->mode, &columns, &rows);
  output->SetCursorPosition(output, 90, 29);
  output->OutputString(output, Format(u"%dx%d", columns, rows).c_str());
}

void LogNextKey() {
  auto* input = HandleProtocol<KeyCodeInputProtocol>(SystemTable().console_out_handle);
  size_t index = 0;
  BootServices().WaitForEvent(1, &input->wait_for_key, &index);
  KeyRecord key;
  input->ReadKey(input, &key);
  DebugPrint("probe: key %x %x %x\n", key.scan_code, key.character, key.shift_state);
}

void ProbeLock() {
  auto* control = LocateProtocol<ConsoleControlProtocol>();
  const auto* injection = LocateProtocol<KeyInjectionProtocol>();
  const efi::KeyData lost{{.character = u'x'}};
  const efi::KeyData kept{{.character = u'y'}};

  control->LockStdIn(control, u"right");
  const Status wrong_password = control->LockStdIn(control, u"wrong");
  injection->InjectKey(&lost);
  efi::InputKey key;
  const Status read = SystemTable().console_in->ReadKeyStroke(SystemTable().console_in, &key);
  DebugPrint("probe: locked: %r, %r\n", wrong_password, read);

  control->LockStdIn(control, u"right");
  injection->InjectKey(&kept);
  LogNextKey();
}

}  // namespace

Status ImageMain(efi::Handle) {
  ProbeVariables();
  ProbeTextOutput();
  ProbeLock();
  for (int i = 0; i < 3; ++i) DebugPrint("probe: ready\n");
  DebugPrint("probe: reading keys\n");
  while (true) LogNextKey();
}
