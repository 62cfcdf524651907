#include "engine/base/storage.h"

#include <algorithm>
#include <utility>

#include "engine/base/model.h"
#include "engine/base/value_cache.h"
#include "engine/model/callbacks.h"
#include "engine/model/hii_packages.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/config_string.h"
#include "engine/values/date_time.h"
#include "platform/base/debug.h"
#include "platform/base/pool.h"
#include "platform/base/text.h"
#include "platform/base/variables.h"

namespace {

// Network drivers keep this one themselves.
constexpr Guid kUndiDataGuid = "A31ABB16-C627-475B-988E-7EE0776740F3"_guid;
constexpr std::u16string_view kUndiDataName = u"UndiNVData";

bool HoldsPasswords(uint32_t index) {
  return index == VariableIndex::UserDefaults || index == VariableIndex::EngineSetup;
}

// The operating system must not get at the passwords, even when it has created their variable.
// Attributes can only be changed by deleting the variable.
void WithdrawRuntimeAccess(const VariableRecord& variable) {
  uint32_t attributes = 0;
  const auto data = ReadVariableCopy(variable.name, variable.guid, &attributes);
  if (!data || attributes == efi::kVariableNvBs) return;
  if (IsError(DeleteVariable(variable.name, variable.guid))) return;
  if (IsError(WriteVariable(variable.name, variable.guid, efi::kVariableNvBs, *data)))
    WriteVariable(variable.name, variable.guid, attributes, *data);
}

void SettleAttributes(uint32_t index, VariableRecord& variable) {
  if (HoldsPasswords(index)) {
    WithdrawRuntimeAccess(variable);
    variable.attributes = efi::kVariableNvBs;
  } else if (variable.attributes == 0) {
    variable.attributes = efi::kVariableNvBsRt;
  }
}

// Later writes use the attributes that storage has.
Bytes ReadNvram(uint32_t index, VariableRecord& variable) {
  SettleAttributes(index, variable);
  uint32_t attributes = 0;
  auto data = ReadVariableCopy(variable.name, variable.guid, &attributes);
  if (!data) return {};
  variable.attributes = attributes;
  return std::move(*data);
}

std::optional<std::u16string> BuildConfigHeader(const VariableRecord& variable) {
  const auto path = GetFormSetDevicePath(variable.handle);
  if (!path || !Hii().config_routing) return std::nullopt;
  const auto& name = variable.driver_name.empty() ? variable.name : variable.driver_name;
  return FormatConfigHeader(variable.guid, name, path->View());
}

// Config Routing looks a request up among the buffer stores, so a name goes straight to the driver.
PoolPtr<char16_t> ExtractConfig(const VariableRecord& variable, const std::u16string& request) {
  DriverCall call(variable.handle);
  const char16_t* progress = nullptr;
  char16_t* response = nullptr;
  Status status = Status::Unsupported;
  if (!variable.Has(VariableRecord::kNameValue)) {
    efi::HiiConfigRouting* routing = Hii().config_routing;
    status = routing->ExtractConfig(routing, request.c_str(), &progress, &response);
  } else if (efi::HiiConfigAccess* driver = GetConfigAccess(variable.handle)) {
    status = driver->ExtractConfig(driver, request.c_str(), &progress, &response);
  }
  return PoolPtr<char16_t>(IsError(status) ? nullptr : response);
}

// There are drivers that answer only to another name than the one in their form set. Asked for all
// that they have, they give that name away.
bool AdoptDriversName(VariableRecord& variable) {
  efi::HiiConfigAccess* driver = GetConfigAccess(variable.handle);
  if (!driver || variable.Has(VariableRecord::kNameValue) || !variable.driver_name.empty())
    return false;
  DriverCall call(variable.handle);
  const char16_t* progress = nullptr;
  char16_t* response = nullptr;
  if (IsError(driver->ExtractConfig(driver, nullptr, &progress, &response))) return false;
  const PoolPtr<char16_t> owned(response);

  const auto name = ReadConfigName(TextOrEmpty(response), variable.guid);
  const auto has_that_name = [&](const VariableRecord& other) {
    return other.handle == variable.handle && (other.name == name || other.driver_name == name);
  };
  if (!name || std::ranges::any_of(Model().variables, has_that_name)) return false;
  variable.driver_name = *name;
  return true;
}

// Defaults that merely stand in for values which the driver would not hand out.
bool IsUntouchedStandIn(uint32_t index, const VariableRecord& variable, ByteView data) {
  const ValueCacheEntry* defaults = FindCacheEntry(Values().optimized_defaults, index);
  return variable.read_failed && defaults && SameBytes(*defaults, data);
}

// Nothing when storage has nothing to compare the cache with.
std::optional<Bytes> ReadStoredValue(const ControlRecord& control) {
  VariableRecord& variable = Model().variables[control.variable_index];
  if (variable.Has(VariableRecord::kCacheOnly) || IsConvertedVariable(control.variable_index))
    return GetControlValue(control);
  if (!IsDirectNvramVariable(control.variable_index, variable)) {
    if (!Fits(variable.size, control.value_offset, control.value_width)) return std::nullopt;
    return ReadQuestionStorage(variable, control.value_offset, control.value_width);
  }
  const Bytes data = ReadNvram(control.variable_index, variable);
  if (data.empty()) return Bytes(control.value_width);
  const auto value = Slice(data, control.value_offset, control.value_width);
  if (!value) return std::nullopt;
  return ToVector(*value);
}

}  // namespace

bool IsDirectNvramVariable(uint32_t index, const VariableRecord& variable) {
  constexpr std::pair<uint32_t, uint32_t> kEngineVariables[] = {{1, 15}, {22, 25}, {47, 54}};
  return variable.Has(VariableRecord::kEfiVarStore) ||
         std::ranges::any_of(kEngineVariables, [&](const auto& range) {
           return index >= range.first && index <= range.second;
         });
}

bool IsStatusVariable(uint32_t index) {
  constexpr uint32_t kCounts[] = {VariableIndex::FormTable, VariableIndex::BootOptionCount,
                                  VariableIndex::BootMenuItemCount, VariableIndex::DynamicPageCount,
                                  VariableIndex::DriverOptionCount};
  const VariableRecord* variable = GetVariableRecord(index);
  return std::ranges::count(kCounts, index) > 0 ||
         (variable && variable->Has(VariableRecord::kReadOnly));
}

Bytes GetVariableByIndex(uint32_t index) {
  VariableRecord* variable = GetVariableRecord(index);
  if (!variable) return {};
  if (variable->Has(VariableRecord::kCacheOnly)) return CopyCacheEntry(index);
  if (IsDirectNvramVariable(index, *variable)) return ReadNvram(index, *variable);
  if (!variable->handle || variable->size == 0) return {};

  auto data = ReadQuestionStorage(*variable, 0, variable->size);
  if (!data && AdoptDriversName(*variable))
    data = ReadQuestionStorage(*variable, 0, variable->size);
  variable->read_failed = !data;
  if (!data) DebugPrint("The driver of \"%s\" does not hand out its values\n", variable->name);
  return std::move(data).value_or(Bytes());
}

Status SetVariableByIndex(uint32_t index, ByteView data) {
  const Status status = StoreVariable(index, data);
  if (!IsError(status)) RefreshCacheEntry(index);
  return status;
}

Status StoreVariable(uint32_t index, ByteView data) {
  VariableRecord* variable = GetVariableRecord(index);
  if (!variable || data.empty()) return Status::InvalidParameter;
  if (variable->Has(VariableRecord::kReadOnly | VariableRecord::kCacheOnly)) return Status::Success;
  if (!IsDirectNvramVariable(index, *variable)) return WriteVariableStorage(*variable, data);
  SettleAttributes(index, *variable);
  return WriteVariable(variable->name, variable->guid, variable->attributes, data);
}

Status CommitVariable(uint32_t index, ByteView data) {
  const VariableRecord* variable = GetVariableRecord(index);
  if (!variable || data.empty() || IsUntouchedStandIn(index, *variable, data))
    return Status::Success;
  const Status status = StoreVariable(index, data);
  if (!IsError(status)) return Status::Success;

  const bool direct = IsDirectNvramVariable(index, *variable);
  // A form set that has been removed takes its values along: nothing is left to keep them.
  if (!direct && !IsPublished(variable->handle)) return Status::Success;
  // Some drivers refuse even the values that they gave us.
  if ((!direct || status == Status::WriteProtected) && SameBytes(GetVariableByIndex(index), data))
    return Status::Success;
  DebugPrint("Cannot save \"%s\": %r\n", variable->name, status);
  return status;
}

std::optional<Bytes> ReadQuestionStorage(const VariableRecord& variable, size_t offset,
                                         size_t width) {
  const auto header = BuildConfigHeader(variable);
  if (!header) return std::nullopt;
  const bool name_value = variable.Has(VariableRecord::kNameValue);
  const auto answer = ExtractConfig(
      variable, *header + u"&" + (name_value ? variable.name : FormatOffsetWidth(offset, width)));
  const std::u16string_view response = TextOrEmpty(answer.get());
  if (!ValidateConfigResponse(response, name_value)) return std::nullopt;
  if (name_value) return DecodeNameValue(response, variable.name, width);
  Bytes data(width);
  if (!ParseConfigResponseValue(response, offset, data)) return std::nullopt;
  return data;
}

Status WriteVariableStorage(const VariableRecord& variable, ByteView data) {
  if (variable.guid == kUndiDataGuid && variable.name == kUndiDataName) return Status::Success;
  const auto header = BuildConfigHeader(variable);
  if (!header) return Status::Unsupported;  // The form set is gone, or has no driver to ask.
  if (!variable.Has(VariableRecord::kNameValue))
    return RouteConfig(variable.handle, *header + u"&" + FormatConfigBlock(data));
  return RouteConfig(variable.handle,
                     *header + u"&" + variable.name + u"=" + EncodeConfigValue(data) + u"&");
}

Status RouteConfig(efi::HiiHandle form_set, const std::u16string& configuration) {
  efi::HiiConfigRouting* routing = Hii().config_routing;
  if (!routing) return Status::Unsupported;
  DriverCall call(form_set);
  const char16_t* progress = nullptr;
  return routing->RouteConfig(routing, configuration.c_str(), &progress);
}

Status RefreshQuestionValue(const ControlRecord& control) {
  if (!control.IsLive() || control.value_width == 0) return Status::Unsupported;
  if (IsTimerBacked(control)) return Status::Success;
  const auto stored = ReadStoredValue(control);
  if (!stored) return Status::Success;
  if (stored != GetControlValue(control)) {
    UpdateCacheBytes(Values().current, control.variable_index, control.value_offset, *stored);
  } else if (control.IsInteractive()) {
    InvokeFormCallback(control, FormEvent::Retrieve);
  }
  return Status::Success;
}
