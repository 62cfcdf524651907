#include "frontend/session/setup_services.h"

#include <malloc.h>

#include <algorithm>

#include "engine/base/defaults.h"
#include "engine/base/message_record.h"
#include "engine/base/model.h"
#include "engine/base/post_protocol.h"
#include "engine/base/storage.h"
#include "engine/strings/hii_strings.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/text_input_dialog.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/pages.h"
#include "frontend/profiles/profile_popup.h"
#include "frontend/session/enter_setup.h"
#include "frontend/session/setup_run.h"
#include "gfx/runtime/graphics_runtime.h"
#include "platform/base/debug.h"
#include "platform/base/events.h"
#include "platform/base/pool.h"
#include "platform/base/protocols.h"
#include "platform/protocols/setup_services.h"
#include "widgets/controls/edit_box.h"

namespace {

// The model in the form in which other modules read it.
struct PublishedData {
  std::vector<SetupData::Value> values;
  Bytes variables;
};

bool HasValues() {
  return SetupRun::Current() && !Values().current.empty();
}

SetupData::Variable PublishVariable(const VariableRecord& variable) {
  SetupData::Variable published{.guid = variable.guid,
                                .attributes = variable.attributes,
                                .var_store_id = variable.var_store_id,
                                .flags = variable.flags,
                                .name_token = variable.name_token,
                                .handle = variable.handle,
                                .size = static_cast<uint16_t>(variable.size)};
  variable.name.copy(published.name, std::size(published.name) - 1);
  return published;
}

// Writes over the earlier list where it can, so that what a caller got before stays good.
void PublishVariables(Bytes& list) {
  const std::vector<VariableRecord>& variables = Model().variables;
  const size_t count = variables.size();
  const size_t header_words = count + 1;
  const size_t first = (header_words + header_words % 2) * sizeof(uint32_t);
  list.resize(first + count * sizeof(SetupData::Variable));
  StoreAt(list, 0, static_cast<uint32_t>(count));
  for (size_t i = 0; i < count; ++i) {
    const size_t offset = first + i * sizeof(SetupData::Variable);
    StoreAt(list, (i + 1) * sizeof(uint32_t), static_cast<uint32_t>(offset));
    StoreAt(list, offset, PublishVariable(variables[i]));
  }
}

Status EFIAPI GetSetupData(SetupData* data) {
  if (!data) return Status::InvalidParameter;
  *data = {};
  if (!HasValues()) return Status::Success;

  PublishedData& published = RunState<PublishedData>();
  published.values.clear();
  for (Bytes& entry : Values().current) published.values.push_back({entry.data(), entry.size()});
  PublishVariables(published.variables);
  data->values = published.values.data();
  data->variables = reinterpret_cast<const uint32_t*>(published.variables.data());
  return Status::Success;
}

Status EFIAPI SetVariable(uint32_t index, const void* data, size_t size) {
  if (!data) return Status::InvalidParameter;
  return SetVariableByIndex(index, ByteView(static_cast<const uint8_t*>(data), size));
}

void* EFIAPI GetVariable(uint32_t index, size_t* size) {
  Bytes stored = GetVariableByIndex(index);
  void* copy = stored.empty() ? nullptr : CopyToPool(stored);
  if (size) *size = copy ? stored.size() : 0;
  Wipe(stored);
  return copy;
}

uint8_t EFIAPI ShowTokenMessageBox(const MessageRecord* message, MessageBoxType type) {
  if (!message) return SetupServicesProtocol::kMessageBoxFailed;
  const auto package = reinterpret_cast<efi::HiiHandle>(message->handle);
  const std::u16string title = GetHiiString(package, message->title_token).value_or(u"");
  const std::u16string text = GetHiiString(package, message->text_token).value_or(u"");
  uint8_t selection = 0;
  const Status status =
      PostScreen().ShowPostMessageBox(title.c_str(), text.c_str(), type, &selection);
  return IsError(status) ? SetupServicesProtocol::kMessageBoxFailed : selection;
}

Bytes* FindCacheEntry(std::u16string_view name, const Guid& guid) {
  if (!HasValues()) return nullptr;
  const auto index = FindVariableIndex(name, guid);
  return index ? ::FindCacheEntry(Values().current, *index) : nullptr;
}

Status EFIAPI FindVariable(const char16_t* name, const Guid* guid, void** data, size_t* size) {
  if (!name || !guid || !data || !size) return Status::InvalidParameter;
  Bytes* entry = FindCacheEntry(name, *guid);
  if (!entry) return Status::NotFound;
  *data = entry->data();
  *size = entry->size();
  return Status::Success;
}

uint32_t EFIAPI ReadEditCommitSource() {
  return GetEditCommitSource();
}

Status EFIAPI DoNothing() {
  return Status::Success;
}

Status EFIAPI ShowTextInputDialog(efi::HiiHandle package, uint16_t title, uint16_t prompt,
                                  char16_t* buffer, size_t max_length) {
  if (!SetupRun::Current()) return Status::NotReady;
  if (!buffer) return Status::InvalidParameter;
  return RunTextInputDialog(package, title, prompt, buffer, max_length);
}

Status EFIAPI LaunchUserProfile(ProfileRoutine routine) {
  if (!IsSetupEntered()) return Status::NotReady;
  if (!routine) return Status::InvalidParameter;
  return RunProfileScreen(routine);
}

void EFIAPI LoadOptimizedDefaults() {
  if (HasValues()) LoadDefaultValues(Values().optimized_defaults);
}

constexpr SetupServicesProtocol kSetupServices{
    .GetSetupData = GetSetupData,
    .SetVariableByIndex = SetVariable,
    .GetVariableByIndex = GetVariable,
    .ShowTokenMessageBox = ShowTokenMessageBox,
    .FindVariableByName = FindVariable,
    .GetEditCommitSource = ReadEditCommitSource,
    .reserved = DoNothing,
    .ShowTextInputDialog = ShowTextInputDialog,
    .LaunchUserProfile = LaunchUserProfile,
    .LoadOptimizedDefaults = LoadOptimizedDefaults,
};

}  // namespace

void InstallSetupServices() {
  efi::Handle handle = ImageHandle();
  if (!HasProtocol(handle, SetupServicesProtocol::kGuid)) InstallProtocol(handle, kSetupServices);
  // A module that watches the entry may count the firmware's memory then. The heap is read at
  // the same moment, before the report of it allocates.
  const struct mallinfo2 heap = mallinfo2();
  SignalNamedEvent(kSetupServicesReadyEvent);
  DebugPrint("setup: the heap has %u bytes of small blocks in use and %u free\n", heap.uordblks,
             heap.fordblks);
}

MutableByteView FindVariableByName(std::u16string_view name, const Guid& guid) {
  Bytes* entry = FindCacheEntry(name, guid);
  return entry ? MutableByteView(*entry) : MutableByteView();
}
