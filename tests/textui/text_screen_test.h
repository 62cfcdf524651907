// The base of the text-mode tests: the engine on a 100x31 console, and a user who presses keys.
#pragma once

#include <vector>

#include "engine/base/engine_state.h"
#include "engine/post/text_screen.h"
#include "platform/base/keys.h"
#include "resources/string_ids.h"
#include "tests/fixtures/engine/engine_fixture.h"

// A character or a scan code.
struct Key {
  constexpr Key(char16_t character) : record{.character = character} {}
  constexpr Key(uint16_t scan_code) : record{.scan_code = scan_code} {}

  KeyRecord record;
};

inline constexpr Key kEnter = u'\r';
inline constexpr Key kEsc = efi::kScanEsc;
inline constexpr Key kUp = efi::kScanUp;
inline constexpr Key kDown = efi::kScanDown;
inline constexpr Key kLeft = efi::kScanLeft;
inline constexpr Key kRight = efi::kScanRight;

template <typename Base>
class WithTextScreen : public Base {
 protected:
  ~WithTextScreen() override { EXPECT_TRUE(script.Finished()) << "keys were left unread"; }

  // Each key is pressed once the code under test waits for it.
  void Queue(const std::vector<Key>& keys) {
    for (const Key& key : keys)
      script.Then([this, key] { this->firmware.keyboard.Push(key.record); });
  }

  Script& script = this->firmware.script;
  FakeTextOutput& screen = this->firmware.text;
};

using TextScreenTest = WithTextScreen<EngineTest>;
