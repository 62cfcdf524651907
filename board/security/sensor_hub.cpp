/*
 * Simulates a driver that reports its health, with one controller for sensors and one for
 * lighting. Start publishes the forms, then creates a handle for each controller and one for the
 * driver. Report works the state out anew at each call, from the calibration flag and a variable
 * of the form. Calibrate sets that flag, while the lighting becomes healthy through a choice in
 * the form.
 */
#include "board/security/sensor_hub.h"

#include "forms/sensor_hub_forms.h"
#include "forms/sensor_hub_forms_bytes.h"
#include "forms/setup_forms.h"
#include "platform/base/pool.h"
#include "platform/base/protocols.h"
#include "platform/base/variables.h"

namespace {

using efi::HealthStatus;
using sensor_hub_forms::String;

// Marks the handles of the simulated controllers.
constexpr Guid kControllerGuid = "A6D2F418-3E59-4C07-B8A1-74C0E9253B6D"_guid;

efi::HealthMessage* NewMessageList(efi::HiiHandle package, String text) {
  // The empty second entry ends the list. The copy is in pool memory because the caller frees it.
  const efi::HealthMessage list[] = {{package, static_cast<uint16_t>(text)}, {}};
  return static_cast<efi::HealthMessage*>(CopyToPool(BytesOf(list)));
}

}  // namespace

SensorHub::SensorHub()
    : efi::DriverHealth{Report, Calibrate}, efi::ComponentName2{NameDriver, NameController, "en"} {}

Status SensorHub::Start(ByteView package_list) {
  CreateFormVariables(sensor_hub_forms::kCreatedVariables);
  const Status status = forms_.Publish(package_list);
  // Every message refers to the published package, so without it no protocol is installed.
  if (IsError(status)) return status;
  // Installing on a null handle creates a new one, and its value later tells the two controllers
  // apart.
  InstallProtocol(sensors_, kControllerGuid, nullptr);
  InstallProtocol(lighting_, kControllerGuid, nullptr);
  efi::Handle driver = nullptr;
  // This call fills in the handle, so the next one puts the health protocol beside the names.
  InstallProtocol<efi::ComponentName2>(driver, *this);
  return InstallProtocol<efi::DriverHealth>(driver, *this);
}

Status EFIAPI SensorHub::Report(efi::DriverHealth* self, efi::Handle controller, efi::Handle child,
                                HealthStatus* status, efi::HealthMessage** messages,
                                efi::HiiHandle* form) {
  // The cast also corrects the address, as the two base classes lie at different places in the
  // hub.
  const auto& hub = *static_cast<SensorHub*>(self);
  // A null controller asks about the driver as a whole.
  if (controller && !hub.Manages(controller, child)) return Status::Unsupported;
  *status = hub.HealthOf(controller);

  const efi::HiiHandle package = hub.forms_.Package();
  // Such a query gets a state, but neither form nor message.
  const bool needs_choice = controller && *status == HealthStatus::ConfigurationRequired;
  if (form) *form = needs_choice ? package : nullptr;
  if (!messages) return Status::Success;
  *messages = nullptr;
  // The sensors have a message even when healthy, to say that the repair is done.
  if (controller == hub.sensors_) {
    *messages = NewMessageList(package, hub.calibrated_ ? String::Repaired : String::NeedsRepair);
  } else if (needs_choice) {
    *messages = NewMessageList(package, String::NeedsConfiguration);
  }
  return Status::Success;
}

Status EFIAPI SensorHub::Calibrate(efi::DriverHealth* self, efi::Handle controller,
                                   efi::Handle child, void*) {
  auto& hub = *static_cast<SensorHub*>(self);
  if (controller != hub.sensors_ || child) return Status::Unsupported;
  hub.calibrated_ = true;
  return Status::Success;
}

Status EFIAPI SensorHub::NameDriver(efi::ComponentName2*, const char*, const char16_t** name) {
  *name = u"Sensor Hub Driver";
  return Status::Success;
}

Status EFIAPI SensorHub::NameController(efi::ComponentName2* self, efi::Handle controller,
                                        efi::Handle child, const char*, const char16_t** name) {
  const auto& hub = *static_cast<SensorHub*>(self);
  // Unlike Report, this refuses a null controller.
  if (!hub.Manages(controller, child)) return Status::Unsupported;
  *name = controller == hub.sensors_ ? u"Sensor Controller" : u"Lighting Controller";
  return Status::Success;
}

bool SensorHub::Manages(efi::Handle controller, efi::Handle child) const {
  return !child && (controller == sensors_ || controller == lighting_);
}

// The driver as a whole has the state of its first controller that is not healthy.
HealthStatus SensorHub::HealthOf(efi::Handle controller) const {
  // For the whole driver the repair comes first: RepairRequired until calibration, then
  // ConfigurationRequired until a strip kind is chosen, then Healthy.
  if (controller != lighting_ && !calibrated_) return HealthStatus::RepairRequired;
  const auto strip_kind = sensor_hub_forms::LightingControllerBytes::kStripKind;
  // A missing variable counts as 0, no choice made.
  const bool chosen = ReadVariableByte(strip_kind).value_or(0) != 0;
  return controller == sensors_ || chosen ? HealthStatus::Healthy
                                          : HealthStatus::ConfigurationRequired;
}

void CountHealthDrivers() {
  // Drivers that install the protocol after this call are not in the count.
  const auto count = static_cast<uint16_t>(LocateHandles(efi::DriverHealth::kGuid).size());
  const FormVariable& variable = setup_forms::kDriverHealthCount;
  WriteVariable(variable.name, variable.guid, variable.attributes, BytesOf(count));
}
