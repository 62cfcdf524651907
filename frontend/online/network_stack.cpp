#include "frontend/online/network_stack.h"

#include "forms/setup_forms_bytes.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/session/confirmed_actions.h"
#include "frontend/update/flashing.h"
#include "platform/base/variables.h"
#include "platform/protocols/engine_variables.h"
#include "platform/protocols/flash_update.h"

namespace {

using setup_forms::NetworkStackVarBytes;
using setup_forms::SetupBytes;

// A byte of a stored variable, and the value that the network needs in it.
template <VariableLayout Layout>
struct Requirement {
  bool IsMet() const { return ReadVariableByte(byte) == value; }

  Status Meet() const {
    uint32_t attributes = 0;
    auto data = ReadVariableCopy(Layout::kName, Layout::kGuid, &attributes);
    if (!data || !StoreAt(*data, byte, value)) return Status::NotFound;
    return WriteVariable(Layout::kName, Layout::kGuid, attributes, *data);
  }

  NamedBytes<Layout> byte;
  uint8_t value;
};

constexpr Requirement<NetworkStackVarBytes> kStackEnabled{NetworkStackVarBytes::kNetworkStackSwitch,
                                                          1};
constexpr Requirement<SetupBytes> kAdapterDriverAllowed{SetupBytes::kNetworkRomPolicy, 6};
// With the compatibility module on (1), the option ROM policy decides whether the adapter's own
// driver starts; otherwise it always does.
constexpr auto kDriversRestricted = SetupBytes::kCsmState;

}  // namespace

bool EnsureNetworkStack() {
  const bool restricted = ReadVariableByte(kDriversRestricted) == 1;
  if (kStackEnabled.IsMet() && (!restricted || kAdapterDriverAllowed.IsMet())) return true;
  const auto answer = ShowMessageBoxIds(StringId::IkoFlashUpdate, StringId::EnableNetworkQuestion,
                                        MessageBoxType::YesNo);
  if (answer == MessageBoxAnswer::First && CheckSaved(kAdapterDriverAllowed.Meet()) &&
      CheckSaved(kStackEnabled.Meet()) &&
      CheckSaved(WriteVariable(kEnterIkoUpdateName, kEnterIkoUpdateGuid, efi::kVariableNvBs,
                               BytesOf(uint8_t{1})))) {
    ResetMachineForGood();
  }
  return false;
}
