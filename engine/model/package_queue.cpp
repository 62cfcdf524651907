#include "engine/model/package_queue.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/defaults.h"
#include "engine/base/model.h"
#include "engine/base/text_application.h"
#include "engine/model/callbacks.h"
#include "engine/model/form_set_pages.h"
#include "engine/model/front_end_pages.h"
#include "engine/model/hii_packages.h"
#include "engine/model/page_links.h"
#include "engine/model/refresh_events.h"
#include "engine/model/variable_binder.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/events.h"

using efi::HiiNotifyType;

namespace {

// All that has happened to one package list since the last drain. Its forms are exported only
// when the change is applied, so they are always the newest.
struct PackageNotification {
  efi::HiiHandle handle;
  bool removed = false;    // By the newest notification.
  bool installed = false;  // So whatever had this handle before was another list.
};

struct PackageQueue {
  std::vector<PackageNotification> notifications;
  std::vector<efi::Handle> registrations;
};

PackageQueue& Queue() {
  static PackageQueue queue;
  return queue;
}

Status EFIAPI OnPackageNotify(efi::HiiPackageType, const Guid*, const efi::HiiPackageHeader*,
                              efi::HiiHandle handle, HiiNotifyType type) {
  RaisedTpl no_other_notification(efi::Tpl::Notify);
  auto& queue = Queue().notifications;
  auto found = std::ranges::find(queue, handle, &PackageNotification::handle);
  if (found == queue.end()) found = queue.insert(found, {handle});
  found->removed = type == HiiNotifyType::RemovePack;
  if (type == HiiNotifyType::NewPack) found->installed = true;
  return Status::Success;
}

std::vector<PackageNotification> TakeNotifications() {
  RaisedTpl no_notification(efi::Tpl::Notify);
  return std::exchange(Queue().notifications, {});
}

void RemoveDynamicFormSet(efi::HiiHandle handle) {
  SetupModel& model = Model();
  for (PageRecord& page : model.pages) {
    if (page.handle != handle) continue;
    if (model.front_end) model.front_end->RetirePage(page.page_number);
    page.former_handle = std::exchange(page.handle, nullptr);
    page.controls = {};
  }
  FindFormSet(handle)->package->owner = nullptr;
  std::erase_if(model.form_sets, [&](const FormSetEntry& entry) { return entry.handle == handle; });
  CloseStaleRefreshEvents();
}

// True when the form set is in the model afterwards.
bool Apply(const PackageNotification& change) {
  const bool listed = FindFormSet(change.handle) != nullptr;
  // An update is no reason to show a form set that the caller of SendForm left out.
  if (!listed && !change.installed && Model().send_form) return false;

  auto entry = change.removed ? std::nullopt : ExportFormPackage(change.handle);
  if (listed) {
    RemoveDynamicFormSet(change.handle);
    if (!entry || change.installed) ReleaseVariables(change.handle);
  }
  if (!entry) return false;
  ParseFormSet(Model().form_sets.emplace_back(std::move(*entry)));
  return true;
}

void BuildRows(FrontEndPages& front_end, const std::vector<efi::HiiHandle>& form_sets) {
  for (const PageRecord& page : Model().pages) {
    if (std::ranges::find(form_sets, page.handle) != form_sets.end())
      front_end.BuildFormRows(page.page_number, page.page_number + 1);
  }
}

void ApplyAll(const std::vector<PackageNotification>& changes) {
  FrontEndPages* front_end = Model().front_end;
  const PageRecord* shown =
      front_end ? GetPageRecord(front_end->CurrentPage().value_or(kNoPage)) : nullptr;
  const bool shown_is_retired =
      shown && std::ranges::count(changes, shown->handle, &PackageNotification::handle) > 0;

  std::vector<efi::HiiHandle> added;
  for (const PackageNotification& change : changes) {
    if (Apply(change)) added.push_back(change.handle);
  }
  LinkPages();
  PublishDynamicPageCount();
  for (const efi::HiiHandle handle : added) GrowValueCaches(handle);

  if (const auto& application = RunningTextApplication()) application->InvalidatePages();
  if (!front_end) return;
  front_end->RebindPageItems();
  BuildRows(*front_end, added);
  if (shown_is_retired)
    front_end->GotoForm(shown->handle ? shown->page_number : Model().attach_parent_page);
}

}  // namespace

bool PackageChangePending() {
  return !Queue().notifications.empty() || RefreshPending();
}

bool DrainPackageNotifications() {
  if (!PackageChangePending() || InCallback() || Model().pages.empty()) return false;
  if (const auto changes = TakeNotifications(); !changes.empty()) ApplyAll(changes);
  RunPendingRefreshes();
  return true;
}

Status RegisterPackageNotifications() {
  efi::HiiDatabase* database = Hii().database;
  for (const auto type :
       {HiiNotifyType::NewPack, HiiNotifyType::RemovePack, HiiNotifyType::AddPack}) {
    efi::Handle registration = nullptr;
    const Status status = database->RegisterPackageNotify(
        database, efi::HiiPackageType::Forms, nullptr, OnPackageNotify, type, &registration);
    if (IsError(status)) {
      UnregisterPackageNotifications();
      return status;
    }
    Queue().registrations.push_back(registration);
  }
  return Status::Success;
}

void UnregisterPackageNotifications() {
  for (const efi::Handle registration : std::exchange(Queue().registrations, {}))
    Hii().database->UnregisterPackageNotify(Hii().database, registration);
}

void DropPackageNotifications() {
  TakeNotifications();
}
