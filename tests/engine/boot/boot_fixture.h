// An engine with the variables that POST and the boot flow rely on, and boot options whose loaders
// note that they ran and return.
#pragma once

#include <string_view>
#include <vector>

#include "engine/base/engine_state.h"
#include "engine/boot/boot_options.h"
#include "platform/base/load_option.h"
#include "platform/protocols/engine_variables.h"
#include "tests/engine/fake_upper_layers.h"
#include "tests/fixtures/engine/engine_fixture.h"

using Numbers = std::vector<uint16_t>;

class BootTest : public EngineTest {
 protected:
  explicit BootTest(FakeFirmware::Options options = {});

  void SetGlobal(std::u16string_view name, ByteView data);
  Bytes Global(std::u16string_view name) const;
  // Passwords are stored encoded; an empty one is not set.
  void SetEngineSetup(LogoMode logo_mode, std::u16string_view user = {},
                      std::u16string_view administrator = {});

  // Returns the variable's bytes.
  Bytes AddOption(uint16_t number, LoadOption option);
  Bytes AddOption(uint16_t number, uint32_t attributes = LoadOption::kActive);
  void SetOrder(const Numbers& order) { SetGlobal(u"BootOrder", ElementBytes(order)); }
  // Adds active options and lists them in this order.
  void AddOptions(const Numbers& order);

  Numbers launched;  // "BootCurrent" at each start of an image.
};
