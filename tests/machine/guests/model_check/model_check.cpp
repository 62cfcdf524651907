// Runs the setup data model, with no front end, over the form sets of the machine's own drivers.
// The optional data names questions of theirs by their prompts, one a line, and handles them in
// that order: an option list is stepped to its next option, an action button is pressed, and an
// empty line saves. Without any, the model is timed instead.
#include <algorithm>
#include <utility>

#include "engine/base/defaults.h"
#include "engine/base/engine_state.h"
#include "engine/base/model.h"
#include "engine/base/save.h"
#include "engine/base/setup_front_end.h"
#include "engine/model/callbacks.h"
#include "engine/model/conditions.h"
#include "engine/model/form_browser.h"
#include "engine/model/model_build.h"
#include "engine/model/option_lists.h"
#include "engine/model/package_queue.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "platform/base/debug.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/loaded_image.h"
#include "tests/machine/guests/model_check/model_timing.h"

extern const ByteView kSetupData;

Status EnterGraphicalSetup() {
  return Status::Unsupported;
}

void SelectGraphicsMode1024x768() {}

namespace {

std::u16string Text(efi::HiiHandle package, uint16_t token) {
  return GetHiiString(package, token).value_or(u"?");
}

void LogFormSets() {
  for (const PageRecord& page : Model().pages) {
    if (page.handle && page.Has(PageRecord::kAttached))
      DebugPrint("check: form set \"%s\"\n", Text(page.handle, page.title_token));
  }
}

void StepOption(const ControlRecord& question, std::u16string_view prompt) {
  const auto options = GetOptionList(question).options;
  const size_t current =
      std::ranges::find(options, GetControlNumber(question).value_or(0), &QuestionOption::value) -
      options.begin();
  const QuestionOption& next = options[(current + 1) % options.size()];
  SaveOldQuestionValue(question);
  SetControlNumber(question, next.value);
  if (question.IsInteractive()) InvokeFormCallback(question, FormEvent::Change);
  DebugPrint("check: stepped \"%s\" from option %d of %d\n", prompt, current, options.size());
}

// As the front end does when the button is chosen.
void PressButton(const ControlRecord& button, std::u16string_view prompt) {
  SendActionConfigString(button);
  DebugPrint("check: pressed \"%s\": %r\n", prompt, InvokeFormCallback(button, FormEvent::Change));
}

// "check: save Success", or "check: save refused" when a check of the forms forbade it.
void Save(const char* which) {
  const SaveOutcome save = SaveAllVariables();
  if (save.verdict == SaveOutcome::Verdict::Refused) {
    DebugPrint("check: %asave refused\n", which);
  } else {
    DebugPrint("check: %asave %r\n", which, save.status);
  }
}

void HandleQuestion(std::u16string_view prompt) {
  if (prompt.empty()) return Save("");
  ForEachControl([&](const ControlRecord& control) {
    if (Text(control.handle, control.prompt_token) != prompt) return;
    if (control.type == ControlType::Action) {
      PressButton(control, prompt);
    } else {
      StepOption(control, prompt);
    }
  });
}

void RunSetup(std::u16string_view prompts) {
  DebugPrint("check: build %r\n", BuildSetupModel());
  InvokeAllFormCallbacks(FormEvent::FormOpen);
  LoadDefaults();
  LoadVariableCache(&Values().optimized_defaults);
  InvokeAllFormCallbacks(FormEvent::Retrieve);
  DrainPackageNotifications();
  LogFormSets();
  Save("unchanged ");

  while (!prompts.empty()) {
    const size_t end = std::min(prompts.find(u'\n'), prompts.size());
    HandleQuestion(prompts.substr(0, end));
    prompts.remove_prefix(std::min(end + 1, prompts.size()));
  }
  Save("changed ");
  InvokeAllFormCallbacks(FormEvent::FormClose);
  FreeSetupModel();
}

}  // namespace

Status ImageMain(efi::Handle image) {
  const auto* self = HandleProtocol<efi::LoadedImage>(image);
  LocateHiiProtocols();
  Hii().database->NewPackageList(Hii().database, HandleProtocol<efi::HiiPackageListHeader>(image),
                                 nullptr, &Engine().engine_hii_handle);
  UnpackSetupDataHeader(kSetupData);
  BuildLanguageList();

  // Drivers remember the browser that they found first, so its table is taken over in place.
  auto* browser = LocateProtocol<efi::FormBrowser2>();
  const efi::FormBrowser2 original = std::exchange(*browser, FormBrowser());
  if (self->load_options_size == 0) {
    TimeModel();
  } else {
    RunSetup(Ucs2FromBytes({static_cast<uint8_t*>(self->load_options), self->load_options_size}));
  }
  *browser = original;
  DebugPrint("check: done\n");
  return Status::Success;
}
