#include "tests/engine/boot/boot_fixture.h"

#include "engine/base/model.h"
#include "engine/base/password_encoding.h"
#include "engine/base/variable_index.h"
#include "engine/boot/legacy_order.h"
#include "platform/base/format.h"
#include "platform/base/variables.h"

namespace {

void DeclareVariables() {
  std::vector<VariableRecord> variables(VariableIndex::DeleteDriverOption + 1,
                                        {.flags = VariableRecord::kCacheOnly});
  const Guid& global = efi::kGlobalVariableGuid;
  variables[VariableIndex::BootTimeout] = {global, u"Timeout", efi::kVariableNvBsRt};
  variables[VariableIndex::BootOrder] = {global, u"BootOrder", efi::kVariableNvBsRt};
  variables[VariableIndex::DriverOrder] = {global, u"DriverOrder", efi::kVariableNvBsRt};
  variables[VariableIndex::EngineSetup] = {EngineSetup::kGuid, EngineSetup::kName,
                                           efi::kVariableNvBs};
  variables[VariableIndex::LegacyDevOrder] = {kLegacyDevOrderGuid, kLegacyDevOrderName,
                                              efi::kVariableNvBsRt};
  Model().built_in.variables = Model().variables = variables;
}

}  // namespace

BootTest::BootTest(FakeFirmware::Options options) : EngineTest(options) {
  DeclareVariables();
  SetEngineSetup(LogoMode::Text);
  SetGlobal(u"Timeout", BytesOf(uint16_t{0}));
  firmware.images.on_load = [](const DevicePath&, ByteView) { return Status::Success; };
  firmware.images.on_start = [this](const FakeImages::Image&) {
    launched.push_back(
        ReadVariableAs<uint16_t>(u"BootCurrent", efi::kGlobalVariableGuid).value_or(0xFFFF));
    return Status::Success;
  };
}

void BootTest::SetGlobal(std::u16string_view name, ByteView data) {
  firmware.variables.Set(name, efi::kGlobalVariableGuid, ToVector(data));
}

Bytes BootTest::Global(std::u16string_view name) const {
  return firmware.variables.Get(name, efi::kGlobalVariableGuid);
}

void BootTest::SetEngineSetup(LogoMode logo_mode, std::u16string_view user,
                              std::u16string_view administrator) {
  Bytes setup = EncodePassword(user, sizeof(EngineSetup::Password));
  AppendBytes(setup, EncodePassword(administrator, sizeof(EngineSetup::Password)));
  AppendValue(setup, logo_mode);
  firmware.variables.Set(EngineSetup::kName, EngineSetup::kGuid, setup, efi::kVariableNvBs);
}

Bytes BootTest::AddOption(uint16_t number, LoadOption option) {
  const Bytes bytes = SerializeLoadOption(option);
  SetGlobal(Format(u"Boot%04X", number), bytes);
  return bytes;
}

Bytes BootTest::AddOption(uint16_t number, uint32_t attributes) {
  return AddOption(number, LoadOption{attributes, Format(u"Option %d", number),
                                      DevicePath().AppendFile(Format(u"\\%d.efi", number))});
}

void BootTest::AddOptions(const Numbers& order) {
  for (const uint16_t number : order) AddOption(number);
  SetOrder(order);
}
