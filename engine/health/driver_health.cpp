#include "engine/health/driver_health.h"

#include <algorithm>

#include "engine/base/model.h"
#include "engine/base/post_protocol.h"
#include "engine/base/text_application.h"
#include "engine/base/value_cache.h"
#include "engine/strings/device_path_text.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/format.h"
#include "platform/base/pool.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/base/variables.h"
#include "platform/uefi/driver_model.h"

namespace {

using Controller = DriverHealthState::Controller;
using efi::HealthStatus;

constexpr char16_t kControllerCountName[] = u"DrvHealthCtrlCnt";
constexpr Guid kControllerCountGuid = "58279C2D-FB19-466E-B42E-CD437016DC25"_guid;
constexpr size_t kMaxMessages = 15;
constexpr const char16_t* kStatusTexts[] = {
    u"Healthy", u"Repair Required",    u"Configuration Required",
    u"Failed",  u"Reconnect Required", u"Reboot Required"};

struct HealthReport {
  HealthStatus status{};
  PoolPtr<efi::HealthMessage> messages;
  efi::HiiHandle form = nullptr;
};

std::optional<HealthReport> AskHealth(efi::Handle driver, efi::Handle controller,
                                      efi::Handle child) {
  auto* health = HandleProtocol<efi::DriverHealth>(driver);
  HealthReport report;
  efi::HealthMessage* messages = nullptr;
  if (!health || IsError(health->GetHealthStatus(health, controller, child, &report.status,
                                                 &messages, &report.form))) {
    return std::nullopt;
  }
  report.messages.reset(messages);
  return report;
}

std::optional<HealthReport> AskHealth(const Controller& node) {
  return AskHealth(DriverHealth().driver, node.controller, node.child);
}

Status Repair(const Controller& node) {
  auto* health = HandleProtocol<efi::DriverHealth>(DriverHealth().driver);
  return health ? health->Repair(health, node.controller, node.child, nullptr) : Status::NotFound;
}

efi::Handle NthDriver(uint16_t n) {
  const std::vector<efi::Handle> drivers = LocateHandles(efi::DriverHealth::kGuid);
  return n < drivers.size() ? drivers[n] : nullptr;
}

// The driver's own name for itself, or for one of its controllers.
std::optional<std::u16string> ComponentName(efi::Handle driver, const Controller* node) {
  auto* names = HandleProtocol<efi::ComponentName2>(driver);
  if (!names || !names->supported_languages) return std::nullopt;
  const std::string language(Split<char>(names->supported_languages, ';').front());
  const char16_t* name = nullptr;
  const Status status =
      node ? names->GetControllerName(names, node->controller, node->child, language.c_str(), &name)
           : names->GetDriverName(names, language.c_str(), &name);
  if (IsError(status) || !name) return std::nullopt;
  return name;
}

std::u16string DriverName(efi::Handle driver) {
  if (const auto name = ComponentName(driver, nullptr)) return *name;
  if (const auto path = DevicePath::OfHandle(driver)) return DevicePathToShortText(*path);
  return Format(u"Driver At Handle %x", driver);
}

std::u16string HealthLine(const std::u16string& name, HealthStatus status) {
  const auto index = static_cast<size_t>(status);
  return index < std::size(kStatusTexts) ? Format(u"%s     %s", name, kStatusTexts[index]) : name;
}

void AddHealthControllerNode(efi::Handle controller, efi::Handle child) {
  if (const auto report = AskHealth(DriverHealth().driver, controller, child)) {
    DriverHealth().controllers.push_back({controller, child, report->status});
  }
}

// The handles that opened a protocol of the controller as its child controllers.
std::vector<efi::Handle> ChildrenOf(efi::Handle controller) {
  std::vector<efi::Handle> children;
  for (const Guid& protocol : ProtocolsOn(controller)) {
    for (const auto& open : ProtocolUsers(controller, protocol)) {
      if (open.attributes & efi::kOpenByChildController) children.push_back(open.controller_handle);
    }
  }
  return children;
}

// A driver answers only for the children of a controller, so only those are asked: every pair of
// handles would take a visible while on a firmware with hundreds of them.
void CollectHealthControllers(uint16_t n) {
  DriverHealth() = {NthDriver(n)};
  if (!DriverHealth().driver) return;
  const std::vector<efi::Handle> handles = AllHandles();
  for (const efi::Handle controller : handles) {
    AddHealthControllerNode(controller, nullptr);
    const std::vector<efi::Handle> children = ChildrenOf(controller);
    if (children.empty()) continue;
    for (const efi::Handle child : handles) {
      if (std::ranges::count(children, child)) AddHealthControllerNode(controller, child);
    }
  }
}

// True when the user chose the first button.
bool ShowHealthBox(const std::u16string& text, MessageBoxType type) {
  uint8_t selection = 0;
  const Status status = PostScreen().ShowPostMessageBox(
      EngineString(StringId::DriverHealthTitle).c_str(), text.c_str(), type, &selection);
  return !IsError(status) && selection == 0;
}

void ShowHealthMessages(const efi::HealthMessage* messages) {
  std::u16string text;
  for (size_t i = 0; messages && i < kMaxMessages && messages[i].package; ++i) {
    if (const auto line = GetHiiString(messages[i].package, messages[i].token))
      text += *line + u"\n";
  }
  if (!text.empty()) ShowHealthBox(text, MessageBoxType::Ok);
}

void LinkToConfigurationForm(ControlRecord& control, efi::HiiHandle form) {
  for (PageRecord& page : Model().pages) {
    if (page.handle != form) continue;
    control.dest_page = page.page_number;
    page.flags &= ~PageRecord::kDynamicTopLevel;
    page.parent_page = control.page_number;
    if (const auto& application = RunningTextApplication()) application->InvalidatePages();
    return;
  }
}

void ShowHealth(ControlRecord& control, const Controller& node) {
  const auto report = AskHealth(node);
  if (!report) return;
  ShowHealthMessages(report->messages.get());
  if (report->status == HealthStatus::ConfigurationRequired && report->form) {
    LinkToConfigurationForm(control, report->form);
  }
}

void OfferReconnect(const Controller& node) {
  if (!ShowHealthBox(EngineString(StringId::ProceedWithReconnect), MessageBoxType::OkCancel))
    return;
  BootServices().DisconnectController(node.controller, nullptr, nullptr);
  BootServices().ConnectController(node.controller, nullptr, nullptr, true);
}

void OfferReboot() {
  if (!ShowHealthBox(EngineString(StringId::ProceedWithReboot), MessageBoxType::OkCancel)) return;
  for (const Controller& node : std::exchange(DriverHealth().controllers, {})) {
    if (node.status == HealthStatus::RepairRequired) Repair(node);
  }
  RuntimeServices().ResetSystem(efi::ResetType::Cold, Status::Success, 0, nullptr);
}

}  // namespace

DriverHealthState& DriverHealth() {
  static DriverHealthState state;
  return state;
}

std::optional<std::u16string> GetDriverHealthEntryText(uint16_t n) {
  const efi::Handle driver = NthDriver(n);
  if (!driver) return std::nullopt;
  const auto report = AskHealth(driver, nullptr, nullptr);
  return report ? HealthLine(DriverName(driver), report->status) : DriverName(driver);
}

Status UpdateHealthControllerCount(uint16_t n) {
  CollectHealthControllers(n);
  const uint64_t count = DriverHealth().controllers.size();
  const Status status = WriteVariable(kControllerCountName, kControllerCountGuid,
                                      efi::kVariableBootServiceAccess, BytesOf(count));
  // The rows are counted from the cache.
  if (const auto index = FindVariableIndex(kControllerCountName, kControllerCountGuid)) {
    RefreshCacheEntry(*index);
  }
  return status;
}

std::optional<std::u16string> GetControllerHealthText(uint16_t n) {
  if (n >= DriverHealth().controllers.size()) return std::nullopt;
  Controller& node = DriverHealth().controllers[n];
  const auto report = AskHealth(node);
  if (!report) return std::nullopt;
  node.status = report->status;
  const auto name = ComponentName(DriverHealth().driver, &node);
  return HealthLine(name.value_or(Format(u"Controller %x Child %x", node.controller, node.child)),
                    node.status);
}

void RunDriverHealthOperation(ControlRecord& control, uint16_t n) {
  if (n >= DriverHealth().controllers.size()) return;
  const Controller node = DriverHealth().controllers[n];
  switch (node.status) {
    case HealthStatus::RepairRequired:
      if (!IsError(Repair(node))) ShowHealth(control, node);
      break;
    case HealthStatus::ReconnectRequired:
      OfferReconnect(node);
      break;
    case HealthStatus::RebootRequired:
      OfferReboot();
      break;
    default:
      ShowHealth(control, node);
  }
}
