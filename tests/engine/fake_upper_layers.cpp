#include "tests/engine/fake_upper_layers.h"

#include <gtest/gtest.h>

#include "engine/base/setup_front_end.h"
#include "engine/post/display_services.h"
#include "platform/base/text.h"

namespace {

class Resetter : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { UpperLayers() = {}; }
};

[[maybe_unused]] const bool kRegistered =
    (testing::UnitTest::GetInstance()->listeners().Append(new Resetter), true);

}  // namespace

FakeUpperLayers& UpperLayers() {
  static FakeUpperLayers layers;
  return layers;
}

Status EnterGraphicalSetup() {
  ++UpperLayers().setup_runs;
  return UpperLayers().on_setup ? UpperLayers().on_setup() : Status::Success;
}

void SelectGraphicsMode1024x768() {
  ++UpperLayers().mode_selections;
}

void BootPopupSelection() {}

Status ShowTextMessageBox(const char16_t* title, const char16_t* message, MessageBoxType,
                          uint8_t* selection) {
  UpperLayers().boxes.emplace_back(std::u16string(TextOrEmpty(title)),
                                   std::u16string(TextOrEmpty(message)));
  if (selection) *selection = UpperLayers().answer;
  return Status::Success;
}

Status ShowTextInfoBox(const char16_t* title, const char16_t* message, size_t, efi::Event*) {
  return ShowTextMessageBox(title, message, MessageBoxType::NoButtons, nullptr);
}

Status ShowTextMessageBoxEx(const char16_t* title, const char16_t* message, const char16_t*,
                            MessageBoxStyle, MessageBoxType type, const uint16_t*, size_t,
                            const HotKeyRecord*, size_t, uint8_t* selection, HotKeyRecord*) {
  return ShowTextMessageBox(title, message, type, selection);
}

Status ShowTextProgressBox(ProgressBoxOperation, const char16_t*, const char16_t*, const char16_t*,
                           uint64_t, void**, HotKeyRecord*) {
  return Status::Unsupported;
}

Status ShowTextMenu(efi::HiiHandle, uint16_t, uint16_t, MenuItem*, uint16_t, uint16_t*) {
  return Status::Aborted;
}

Status ShowTextInputBox(efi::HiiHandle, uint16_t, InputField*, uint16_t, InputValidator) {
  return Status::Aborted;
}
