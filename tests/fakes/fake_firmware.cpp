/*
 * Builds the system, boot and runtime tables and joins the separate fakes behind them into one
 * firmware for a test. The constructor fills the tables, attaches them to the code under test,
 * sets the clock and then installs the devices. Services reach the living FakeFirmware through
 * Firmware(), which aborts if there is none. Several of them simply record what was asked, such as
 * resets and status codes, for the test to look at. The time of day is a start time plus the
 * simulated time from events.
 */
#include "tests/fakes/fake_firmware.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/base/calendar.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "platform/uefi/status_code.h"
#include "tests/fakes/host_files.h"

namespace {

// The tables outlive every FakeFirmware, because static state may free pool buffers late.
struct Tables {
  // Not owned: FillTables sets it and the destructor clears it.
  FakeFirmware* firmware = nullptr;
  efi::SystemTable system{};
  efi::BootServices boot{};
  efi::RuntimeServices runtime{};
  efi::ConfigurationTable configuration[32]{};
} tables;

Status EFIAPI InstallConfigurationTable(const Guid* guid, void* table) {
  size_t& count = tables.system.configuration_table_count;
  // An entry with this GUID is taken out first, so a new table replaces the old one and a null
  // table removes it. Because the capacity check comes afterwards, replacing still works with all
  // 32 entries in use.
  count = std::remove_if(tables.configuration, tables.configuration + count,
                         [&](const auto& entry) { return entry.guid == *guid; }) -
          tables.configuration;
  if (count == std::size(tables.configuration)) return Status::OutOfResources;
  if (table) tables.configuration[count++] = {*guid, table};
  return Status::Success;
}

Status EFIAPI CalculateCrc32(const void* data, size_t size, uint32_t* result) {
  if (!data || size == 0 || !result) return Status::InvalidParameter;
  // The usual reflected CRC-32, one bit at a time: it starts from all ones and is inverted at the
  // end. The nine characters "123456789" give 0xCBF43926.
  uint32_t crc = ~0U;
  for (const uint8_t byte : ByteView(static_cast<const uint8_t*>(data), size)) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320 : 0);
  }
  *result = ~crc;
  return Status::Success;
}

Status EFIAPI SetWatchdogTimer(size_t seconds, uint64_t, size_t, const char16_t*) {
  Firmware().watchdog_settings.push_back(seconds);
  return Status::Success;
}

Status EFIAPI GetTime(efi::Time* time, void*) {
  // A test can make the clock fail through clock_status; time is then left unwritten.
  if (!IsError(Firmware().clock_status)) *time = Firmware().Clock();
  return Firmware().clock_status;
}

Status EFIAPI SetTime(const efi::Time* time) {
  // The month is checked before DaysInMonth uses it. 29 February is accepted for 2024 and refused
  // for 2025. A bad time gives InvalidParameter even when clock_status holds an error.
  if (time->year < 1900 || time->year > 9999 || time->month < 1 || time->month > 12 ||
      time->day < 1 || time->day > DaysInMonth(time->year, time->month) || time->hour > 23 ||
      time->minute > 59 || time->second > 59) {
    return Status::InvalidParameter;
  }
  if (!IsError(Firmware().clock_status)) Firmware().SetClock(*time);
  return Firmware().clock_status;
}

Status EFIAPI GetWakeupTime(bool* enabled, bool* pending, efi::Time* time) {
  *enabled = Firmware().wake_up.has_value();
  *pending = false;
  *time = Firmware().wake_up.value_or(efi::Time{});
  return Status::Success;
}

Status EFIAPI SetWakeupTime(bool enable, const efi::Time* time) {
  // time is read just when enabling, so it may be null when the alarm is switched off.
  Firmware().wake_up = enable ? std::optional(*time) : std::nullopt;
  return Status::Success;
}

void EFIAPI ResetSystem(efi::ResetType type, Status, size_t, const void*) {
  // Recorded before Halt, so the reset is on record even if Halt does not come back.
  Firmware().resets.push_back(type);
  Firmware().script.Halt();
}

Status EFIAPI RecordStatusCode(uint32_t type, uint32_t value, uint32_t, const Guid*,
                               const efi::StatusCodeData* data) {
  // Debug strings go to debug_text and leave no entry in status_codes, so Reported does not see
  // them.
  if (!data || data->type != efi::StatusCodeString::kDataType) {
    Firmware().status_codes.push_back({type, value});
    return Status::Success;
  }
  const char* text = reinterpret_cast<const efi::StatusCodeString*>(data)->text;
  Firmware().debug_text += text;
  // Setting FIRMWARE_LOG in the environment, to any value, also prints the debug text while the
  // test runs.
  if (std::getenv("FIRMWARE_LOG")) std::fputs(text, stderr);
  return Status::Success;
}

constexpr efi::StatusCodeReporter kReporter{RecordStatusCode};

void FillTables(FakeFirmware* firmware) {
  // Assigning the whole struct resets every other member, so configuration tables and service
  // pointers of an earlier FakeFirmware do not carry over. It must precede the lines that fill the
  // tables.
  tables = {firmware};
  tables.system.header.header_size = sizeof(tables.system);
  tables.boot.header.header_size = sizeof(tables.boot);
  tables.runtime.header.header_size = sizeof(tables.runtime);
  tables.system.firmware_vendor = u"Fake";
  tables.system.boot_services = &tables.boot;
  tables.system.runtime_services = &tables.runtime;
  tables.system.configuration_tables = tables.configuration;

  FakePool::Serve(tables.boot);
  FakeEvents::Serve(tables.boot);
  FakeHandles::Serve(tables.boot);
  FakeImages::Serve(tables.boot);
  FakeVariables::Serve(tables.runtime);
  tables.boot.InstallConfigurationTable = InstallConfigurationTable;
  tables.boot.CalculateCrc32 = CalculateCrc32;
  tables.boot.SetWatchdogTimer = SetWatchdogTimer;
  tables.runtime.GetTime = GetTime;
  tables.runtime.SetTime = SetTime;
  tables.runtime.GetWakeupTime = GetWakeupTime;
  tables.runtime.SetWakeupTime = SetWakeupTime;
  tables.runtime.ResetSystem = ResetSystem;
}

}  // namespace

FakeFirmware& Firmware() {
  if (!tables.firmware) {
    std::fputs("a firmware service was called while no FakeFirmware lives\n", stderr);
    std::abort();
  }
  return *tables.firmware;
}

FakeFirmware::FakeFirmware(Options options) {
  FillTables(this);
  // There is no image handle yet; InstallImageUnderTest attaches again once it has one.
  AttachFirmware(nullptr, &tables.system);
  SetClock({.year = 2025, .month = 1, .day = 1, .hour = 9, .minute = 5});
  handles.Add(kReporter);
  hii.Install();
  InstallImageUnderTest();
  if (options.display) display.Install();
  if (options.text_output) text.Install();
  // Installed after the text console, so that the console output handle is already in the system
  // table for it to join.
  if (options.keyboard) keyboard.Install();
}

FakeFirmware::~FakeFirmware() {
  // Members are destroyed after this body, so Firmware() would abort if one of their destructors
  // called it.
  tables.firmware = nullptr;
}

void FakeFirmware::InstallImageUnderTest() {
  const efi::Handle volume = firmware_volume.Install();
  DevicePath path = *DevicePath::OfHandle(volume);
  // The image's path is that of the firmware volume with a file node at the end.
  path.Append(efi::NodeKind::FirmwareFile, BytesOf(kFakeImageFile));
  AttachFirmware(images.AddLoaded(path, {}), &tables.system);
}

void FakeFirmware::AttachDriverStrings() {
  // The protocol installed below points straight into these bytes, so they are kept in a member
  // and must not be replaced while it is in use.
  driver_strings_ = ReadBuiltFile("generated/resources/strings.hii");
  efi::Handle image = ImageHandle();
  InstallProtocol(image, efi::HiiPackageListHeader::kGuid, driver_strings_.data());
}

void FakeFirmware::ForgetRecords() {
  // Swapping each record with an empty temporary of its own type works alike for strings and
  // vectors. The list below leaves out resets, which therefore survive.
  const auto forget = [](auto&... records) {
    (std::remove_reference_t<decltype(records)>().swap(records), ...);
  };
  forget(status_codes, debug_text, watchdog_settings, variables.writes, hardware.writes,
         text.printed, hii.rendered, hii.routed, handles.installed, handles.connected,
         images.started);
}

bool FakeFirmware::Reported(uint32_t status_code_value) const {
  return std::ranges::count(status_codes, status_code_value, &StatusCode::value) != 0;
}

efi::Time FakeFirmware::Clock() const {
  // Whole seconds count: 1.9 simulated seconds after the start, the clock has moved by one.
  const auto now = static_cast<time_t>(clock_start_seconds_ + events.Now() / Seconds(1));
  tm parts{};
  gmtime_r(&now, &parts);
  // tm counts years from 1900 and months from 0, so both are shifted here and shifted back in
  // SetClock.
  return {static_cast<uint16_t>(parts.tm_year + 1900), static_cast<uint8_t>(parts.tm_mon + 1),
          static_cast<uint8_t>(parts.tm_mday),         static_cast<uint8_t>(parts.tm_hour),
          static_cast<uint8_t>(parts.tm_min),          static_cast<uint8_t>(parts.tm_sec)};
}

void FakeFirmware::SetClock(const efi::Time& time) {
  tm parts{time.second, time.minute, time.hour, time.day, time.month - 1, time.year - 1900};
  // Simulated time already spent is subtracted because Clock adds it again. Setting 09:05:00 after
  // 30 simulated seconds stores 09:04:30. timegm and gmtime_r both work in UTC, so the host's time
  // zone has no effect.
  clock_start_seconds_ = timegm(&parts) - static_cast<int64_t>(events.Now() / Seconds(1));
}
