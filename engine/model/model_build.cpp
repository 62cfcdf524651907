#include "engine/model/model_build.h"

#include <utility>

#include "engine/base/defaults.h"
#include "engine/base/engine_state.h"
#include "engine/base/model.h"
#include "engine/base/storage.h"
#include "engine/model/built_in_pages.h"
#include "engine/model/callbacks.h"
#include "engine/model/form_set_pages.h"
#include "engine/model/hii_packages.h"
#include "engine/model/package_queue.h"
#include "engine/model/page_links.h"
#include "engine/model/refresh_events.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/scope.h"

namespace {

void CollectFormSets() {
  SetupModel& model = Model();
  for (const auto handle : model.send_form ? model.send_form->handles : ListPackageLists()) {
    if (FindFormSet(handle)) continue;
    if (auto entry = ExportFormPackage(handle)) model.form_sets.push_back(std::move(*entry));
  }
}

// Pages move between builds, as form sets change or come and go.
void FindStartPage() {
  const std::optional<SetupPage>& page = Engine().setup_request.StartPage();
  const auto found =
      page ? FindPageByClass(page->form_set_class, page->subclass, page->form_id) : std::nullopt;
  Engine().setup_start_page = found.value_or(kRootPage);
}

}  // namespace

Status BuildSetupModel() {
  SetupModel& model = Model();
  if (BuiltInData().pages.empty()) return Status::NotReady;
  if (!model.pages.empty()) FreeSetupModel();
  if (const Status status = LocateHiiProtocols(); IsError(status)) return status;
  if (const Status status = RegisterPackageNotifications(); IsError(status)) return status;
  // A missing cache is built now, while that does not yet mean asking every driver for its values.
  if (Values().current.empty()) LoadVariableCache();

  CollectFormSets();
  AddBuiltInPages();
  for (FormSetEntry& form_set : model.form_sets) {
    if (!form_set.parsed) ParseFormSet(form_set);
  }
  LinkPages();
  FindStartPage();
  PublishDynamicPageCount();
  return Status::Success;
}

void FreeSetupModel() {
  UnregisterPackageNotifications();
  DropPackageNotifications();
  CloseRefreshEvents();

  SetupModel& model = Model();
  for (const FormSetEntry& form_set : model.form_sets) form_set.package->owner = nullptr;
  model.form_sets.clear();
  model.pages.clear();
  model.variables = model.built_in.variables;
  model.identities = model.built_in.identities;
  model.attach_parent_page = kRootPage;
  model.root_link_count = 0;
  model.private_values = {};
  IndexQuestions();

  // The next model may give the indexes beyond the built-in ones to other variables.
  FreeVariableSnapshot();
  for (ValueCache* cache :
       {&Values().current, &Values().optimized_defaults, &Values().fail_safe_defaults}) {
    if (!cache->empty()) cache->resize(model.variables.size());
  }
}

Status InitEngineSetupVariable() {
  constexpr uint32_t kIndex = VariableIndex::EngineSetup;
  OnScopeExit free_snapshot(FreeVariableSnapshot);
  if (const Status status = BuildSetupModel(); IsError(status)) return status;
  InvokeAllFormCallbacks(FormEvent::FormOpen);
  if (const Status status = LoadDefaults(); IsError(status)) return status;
  if (const Status status = LoadVariableCache(&Values().optimized_defaults); IsError(status))
    return status;
  InvokeAllFormCallbacks(FormEvent::Retrieve);

  if (GetVariableByIndex(kIndex).size() >= kEngineSetupSize) return Status::Success;
  Bytes value = CopyCacheEntry(kIndex);
  value.resize(kEngineSetupSize);
  SetVariableByIndex(kIndex, value);
  ReloadCacheEntry(Values().fail_safe_defaults, kIndex);
  ReloadCacheEntry(Values().optimized_defaults, kIndex);
  return Status::Success;
}
