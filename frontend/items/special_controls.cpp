#include "frontend/items/special_controls.h"

#include <algorithm>

#include "engine/base/defaults.h"
#include "engine/base/engine_state.h"
#include "engine/base/value_cache.h"
#include "engine/boot/boot_launch.h"
#include "engine/boot/legacy_devices.h"
#include "engine/health/driver_health.h"
#include "engine/model/callbacks.h"
#include "engine/model/special_controls.h"
#include "engine/security/hdd_security.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/pages.h"
#include "frontend/session/confirmed_actions.h"
#include "frontend/session/hot_keys.h"
#include "frontend/session/screen_lease.h"

namespace {

// Nothing is started with settings that only a reset brings into force, or while booting is
// blocked. `start` returns whether its target was started.
template <typename Start>
bool Launch(const Start& start) {
  if (Values().reset_needed) {
    AskToConfirm(kSaveAndResetMessage, ConfirmedAction::SaveAndReset);
    return true;
  }
  if (Engine().setup_request.Forced()) return false;

  bool started = false;
  {
    const ScreenLease lease;
    started = start();
  }
  if (const Ref<PageItem> page = Pages().current_page.Lock()) InvalidateItemTree(*page);
  ReturnToCurrentPage();
  if (!started) AskToConfirm(kSecureBootBlocksShellMessage, ConfirmedAction::Acknowledge);
  return true;
}

// Prepares what the link's form shows.
void SelectElement(ControlRecord& control, SpecialId id, uint16_t element) {
  switch (id) {
    case SpecialId::FormTable:
      CallQuestionCallback(control.handle, element, static_cast<uint64_t>(id));
      break;
    case SpecialId::LegacyGroup:
      SelectLegacyOption(element);
      PublishLegacyDeviceCount();
      break;
    case SpecialId::DriveSecurity:
      SelectSecuredDrive(element);
      break;
    case SpecialId::DriverHealth:
      UpdateHealthControllerCount(element);
      break;
    case SpecialId::ControllerHealth:
      RunDriverHealthOperation(control, element);
      break;
    default:
      break;
  }
}

}  // namespace

bool ExecuteSpecialControl(ControlRecord& control) {
  const std::optional<SpecialCondition> condition = FindSpecialVariable(control);
  if (!condition || condition->parameter == kNotSpecial) return false;
  const SpecialVariableRecord& special = *condition->record;

  if (!special.Has(SpecialVariableRecord::kIdValid)) {
    return special.Has(SpecialVariableRecord::kFirmwareFile | SpecialVariableRecord::kPathList) &&
           Launch([&] { return !IsError(LaunchSpecialApplication(special)); });
  }
  if (special.id == SpecialId::BootOption) {
    return Launch([&] {
      LaunchBootMenuItem(condition->parameter);
      return true;
    });
  }
  if (special.id == SpecialId::Action) {
    RunActionEntry(condition->parameter);
    return true;
  }
  const FormFill fill;
  SelectElement(control, special.id, condition->parameter);
  return false;
}

FormFill::FormFill() : before_(Values().current) {}

FormFill::~FormFill() {
  const ValueCache& after = Values().current;
  ValueCache& reviewed = Values().setup_entry_values;
  for (size_t index = 0; index < std::min({before_.size(), after.size(), reviewed.size()});
       ++index) {
    const size_t size =
        std::min({before_[index].size(), after[index].size(), reviewed[index].size()});
    for (size_t at = 0; at < size; ++at) {
      if (after[index][at] != before_[index][at]) reviewed[index][at] = after[index][at];
    }
  }
  // The copy holds the stored passwords too.
  for (ValueCacheEntry& entry : before_) Wipe(entry);
}

void SelectSecuredDrive(uint16_t drive) {
  Bytes status = CopyCacheEntry(VariableIndex::DriveSecurity);
  if (status.empty()) return;
  UpdateHddSecurityStatus(status, drive);
  SetQuestionValue(VariableIndex::DriveSecurity, 0, status);
  Wipe(status);
}
