#include "engine/model/form_browser.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/base/engine_state.h"
#include "engine/base/model.h"
#include "engine/base/setup_front_end.h"
#include "engine/base/text_application.h"
#include "engine/base/value_cache.h"
#include "engine/boot/legacy_devices.h"
#include "engine/model/callbacks.h"
#include "engine/model/hii_packages.h"
#include "engine/model/messages.h"
#include "engine/model/package_queue.h"
#include "engine/post/post_screen.h"
#include "engine/post/sign_on.h"
#include "engine/values/config_string.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "platform/base/scope.h"
#include "platform/base/text.h"
#include "platform/uefi/console.h"

namespace {

Status ShowFormSets(std::span<const efi::HiiHandle> handles, const Guid* form_set) {
  if (!Engine().post_screen_ready) CompletePostScreen();

  SendFormRequest request;
  if (form_set && *form_set != Guid{}) request.form_set = *form_set;
  for (const efi::HiiHandle handle : handles) {
    if (ExportFormPackage(handle)) request.handles.push_back(handle);
  }
  if (request.handles.empty()) return Status::NotFound;

  ScopedValue only_these(Model().send_form, std::move(request));
  const SetupRequest::Kept keep_request(Engine().setup_request);
  if (Values().current.empty()) {
    FreeVariableSnapshot();
    LoadVariableCache();
  }
  LoweredTpl application_level;
  UpdateTitleStrings();
  if (auto* console = SystemTable().console_out) console->Reset(console, false);
  CloseEventAndClear(Engine().post_key_poll_timer);
  return EnterGraphicalSetup();
}

Status EFIAPI SendForm(efi::FormBrowser2*, const efi::HiiHandle* handles, size_t handle_count,
                       const Guid* form_set, uint16_t, const void*,
                       efi::BrowserActionRequest* request) {
  if (TextApplicationPage() || Engine().setup_running || InCallback()) {
    ShowNotice(u"SendForm Unsupported",
               u"SendForm Not suppored Nestedly or from Valid Setup Context!");
    return Status::Unsupported;
  }
  Model().reset_requested = false;
  const Status status = handles && handle_count ? ShowFormSets({handles, handle_count}, form_set)
                                                : Status::InvalidParameter;
  const bool reset = std::exchange(Model().reset_requested, false);
  if (request)
    *request = reset ? efi::BrowserActionRequest::Reset : efi::BrowserActionRequest::None;
  DropPackageNotifications();
  FreeVariableSnapshot();
  return status;
}

// The calling form set's own variable wins over another one of the same name.
std::optional<uint32_t> FindNamedStore(efi::HiiHandle caller, const Guid& guid,
                                       const char16_t* name) {
  std::optional<uint32_t> last;
  for (uint32_t index = 0; const VariableRecord* variable = GetVariableRecord(index); ++index) {
    if (variable->guid != guid || variable->is_private || variable->Has(VariableRecord::kNameValue))
      continue;
    if (name ? variable->name != name : variable->size == 0) continue;
    if (caller && variable->handle == caller) return index;
    last = index;
  }
  return last;
}

std::optional<uint32_t> FindCallersStore(const CallbackContext& context) {
  if (context.variable_index && !Model().variables[*context.variable_index].is_private)
    return context.variable_index;
  for (uint32_t index = 0; const VariableRecord* variable = GetVariableRecord(index); ++index) {
    if (context.handle && variable->handle == context.handle && !variable->is_private) return index;
  }
  return std::nullopt;
}

Status RetrieveBrowserData(const VariableRecord& variable, Bytes value, size_t& results_size,
                           char16_t* results) {
  // The driver's buffer has the declared size, whatever storage held.
  if (variable.size) value.resize(variable.size);
  const Bytes response = TerminatedBytes(BuildConfigResponse(value));
  if (std::exchange(results_size, response.size()) < response.size()) return Status::BufferTooSmall;
  std::ranges::copy(response, reinterpret_cast<uint8_t*>(results));
  return Status::Success;
}

Status StoreBrowserData(uint32_t index, Bytes value, const char16_t* results) {
  value.resize(std::max<size_t>(value.size(), Model().variables[index].size));
  if (!results || !ParseConfigResponseValue(results, 0, value)) return Status::InvalidParameter;
  if (index == VariableIndex::LegacyDevOrder && !CurrentLegacyGroup()) return Status::Success;
  return SetWholeVariable(index, value);
}

Status EFIAPI BrowserCallback(efi::FormBrowser2*, size_t* results_size, char16_t* results,
                              bool retrieve, const Guid* guid, const char16_t* name) {
  if (!InCallback()) return Status::Unsupported;
  if (!results_size || (*results_size != 0 && !results)) return Status::InvalidParameter;

  const auto& contexts = Callbacks().contexts;
  const CallbackContext context = contexts.empty() ? CallbackContext{} : contexts.back();
  const auto index = guid ? FindNamedStore(context.handle, *guid, name) : FindCallersStore(context);
  if (!index) return Status::NotFound;

  Bytes value = CopyCacheEntry(*index);
  if (value.empty()) return Status::Success;
  const VariableRecord& variable = Model().variables[*index];
  if (variable.Has(VariableRecord::kNameValue)) return Status::Unsupported;
  if (retrieve) return RetrieveBrowserData(variable, std::move(value), *results_size, results);
  return StoreBrowserData(*index, std::move(value), results);
}

}  // namespace

efi::FormBrowser2& FormBrowser() {
  static efi::FormBrowser2 browser{SendForm, BrowserCallback};
  return browser;
}

void RemoveOtherFormBrowsers() {
  const auto handles = LocateHandles(efi::FormBrowser2::kGuid);
  if (handles.empty()) return;
  if (const auto* browser = HandleProtocol<efi::FormBrowser2>(handles.front()))
    UninstallProtocol(handles.front(), *browser);
}
