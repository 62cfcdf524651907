#include "frontend/session/enter_setup.h"

#include <algorithm>

#include "engine/base/defaults.h"
#include "engine/base/engine_entry.h"
#include "engine/base/engine_state.h"
#include "engine/base/hooks.h"
#include "engine/base/model.h"
#include "engine/model/callbacks.h"
#include "engine/model/model_build.h"
#include "engine/model/setup_page_tree.h"
#include "engine/post/setup_entry.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/string_tokens.h"
#include "forms/setup_forms_bytes.h"
#include "frontend/advanced/advanced_page.h"
#include "frontend/board/system_info.h"
#include "frontend/forms/favorites.h"
#include "frontend/forms/form_pages.h"
#include "frontend/forms/form_tabs.h"
#include "frontend/iko/iko_page.h"
#include "frontend/items/pages.h"
#include "frontend/session/model_link.h"
#include "frontend/session/screen_lease.h"
#include "frontend/session/setup_run.h"
#include "frontend/session/setup_services.h"
#include "platform/base/scope.h"
#include "platform/base/variables.h"
#include "platform/protocols/engine_variables.h"
#include "widgets/controls/on_screen_keyboard.h"

namespace {

using setup_forms::SetupBytes;
using setup_forms::SIBoardItemControlBytes;

struct EntryState {
  std::optional<ModelLink> link;  // Once the model and its pages are built.
  std::string saved_language;
  std::optional<bool> board_hides_logo;  // Read when a page first asks.
};

EntryState& Entry() {
  return RunState<EntryState>();
}

Status LoadModelAndValues() {
  if (const Status status = BuildSetupModel(); IsError(status)) return status;
  InvokeAllFormCallbacks(FormEvent::FormOpen);

  const OnScopeExit free_snapshot(FreeVariableSnapshot);
  if (const Status status = LoadDefaults(); IsError(status)) return status;
  const Status status = LoadVariableCache(&Values().optimized_defaults);
  if (!IsError(status)) InvokeAllFormCallbacks(FormEvent::Retrieve);
  return status;
}

std::optional<uint16_t> FindFirstPage() {
  const uint16_t requested = Engine().setup_start_page;
  const PageRecord* page = requested != kRootPage ? GetPageRecord(requested) : nullptr;
  if (page && page->handle) return requested;
  if (const PageRecord* main = FindSetupPage(FormId::Main)) return main->page_number;
  const std::vector<uint16_t> tabs = TabPages();
  return tabs.empty() ? std::nullopt : std::optional(tabs.front());
}

Status EnterForTheFirstTime() {
  Engine().setup_request.Withdraw(SetupWithdrawal::SetupTaken);
  NotifySetupEntry();
  // The password prompt runs in text mode, which may have changed the graphics mode.
  ReclaimScreen();

  if (const Status status = LoadModelAndValues(); IsError(status)) return status;
  DispatchHook(Hooks().setup_pages_ready, AdjustSetupPages);
  DispatchHook(Hooks().setup_start);
  if (const std::optional<uint32_t> flag = FindResetFlagVariable()) {
    SetQuestionNumber(*flag, 0, sizeof(uint16_t), 0);
  }
  const std::optional<uint16_t> first_page = FindFirstPage();
  if (!first_page) return Status::NotFound;
  // The first entry that succeeds is the one that later runs review their changes against.
  if (Values().setup_entry_values.empty()) Values().setup_entry_values = Values().current;
  KeepCurrentLanguage();
  InitSystemInfo();
  InitIkoModePage();
  BuildAdvancedModePage();
  InitFavorites();
  Pages().current_page_number = *first_page;
  Entry().link.emplace();
  return Status::Success;
}

bool StartsInIkoMode() {
  return LoadAt<uint8_t>(FindVariableByName(kSetupName, kSetupGuid), SetupBytes::kStartMode)
             .value_or(0) != 0;
}

}  // namespace

Status EnterSetup() {
  SwitchToPage(Pages().empty);

  const bool first_entry = !IsSetupEntered();
  if (first_entry) {
    if (const Status status = EnterForTheFirstTime(); IsError(status))
      return EngineShutdown(status);
  }

  const uint16_t page = Pages().current_page_number;
  SwitchToPage(Pages().advanced);
  FocusFormTab(page);
  GotoForm(page);
  Pages().focus_before_iko = Pages().current_record;

  // Whoever asked for a particular form wants to see it.
  const bool form_requested = first_entry && !IsSetupForm(page, FormId::Main);
  if (!form_requested && FindSetupPage(FormId::Main) && StartsInIkoMode()) ShowIkoModePage();
  return Status::Success;
}

bool IsSetupEntered() {
  return SetupRun::Current() && Entry().link;
}

void ApplyPackageChanges() {
  if (std::optional<ModelLink>& link = Entry().link) link->ApplyPackageChanges();
}

void RestoreFrontEndState() {
  HideOnScreenKeyboard();
  std::string& language = Hii().platform_language_cache;
  if (language == Entry().saved_language) return;
  language = Entry().saved_language;
  WriteInternedStringsInCurrentLanguage();
  InvalidateMainPages();
}

void KeepCurrentLanguage() {
  Entry().saved_language = Hii().platform_language_cache;
}

// Also the firmware update asks, which a flash-update or recovery boot opens without setup.
bool BoardHidesLogo() {
  std::optional<bool>& hides = Entry().board_hides_logo;
  if (!hides) {
    const auto byte = ReadVariableByte(kBoardItemControlName, kBoardItemControlGuid,
                                       SIBoardItemControlBytes::kHideLogo);
    hides = byte.value_or(0) != 0;
  }
  return *hides;
}
