// Shows a text box and a number box, read through setup's own pointer source, and logs what they
// commit.
#include "engine/base/key_map.h"
#include "frontend/session/pointer_source.h"
#include "gfx/runtime/graphics_runtime.h"
#include "platform/base/debug.h"
#include "platform/base/protocols.h"
#include "platform/runtime/image_main.h"
#include "widgets/controls/edit_box.h"
#include "widgets/controls/on_screen_keyboard.h"
#include "widgets/front_end_services.h"
#include "widgets/values/control_data.h"

void ReportInvalidInputRange(uint64_t) {
  DebugPrint("page: out of range\n");
}
bool TakesPasswordText(uint64_t) {
  return false;
}
void RefreshPageBackdrop() {}

namespace {

void AddBox(CView* page, int y, ValueType type, Bytes value, std::unique_ptr<ControlData> range) {
  auto* box = Create<CEditBox>(page);
  box->ApplyProperties({{PropertyId::X, 100},
                        {PropertyId::Y, y},
                        {PropertyId::Width, 300},
                        {PropertyId::Height, 34},
                        {PropertyId::TextX, 8},
                        {PropertyId::TextColor, kWhite},
                        {PropertyId::Focusable, true},
                        {PropertyId::CommitOnLeave, true}});
  box->SetCallback([type](UserId, WidgetReport report, ByteView committed) {
    if (report == WidgetEvent::Commit)
      DebugPrint("page: committed [%s]\n", *FormatSetupValue(committed, type));
    return Status::Success;
  });
  box->SetControlData(std::move(range));
  box->SetValueType(type);
  box->SetValue(std::move(value));
  box->SetState(ControlState::Normal);
  box->RegisterFocus();
}

}  // namespace

Status ImageMain(efi::Handle /*image*/) {
  auto* output = LocateProtocol<efi::GraphicsOutput>();
  auto* mouse = LocateProtocol<MouseDriverProtocol>();
  if (!output || !mouse) return Status::NotFound;

  const auto runtime = std::make_unique<GraphicsRuntime>(*output, MapKeyToAction);
  const CRootWindow& window = runtime->RootWindow();
  CPointerSource pointer(*mouse, window.Width(), window.Height());
  runtime->input.pointer_source = &pointer;
  runtime->fonts.LoadSetupFonts();

  CView* page = CView::Create(window.PageHost());
  page->SetSize(window.Width(), window.Height());
  page->SetBackgroundColor(0xFF080C10);
  AddBox(page, 100, ValueType::String, TextValue(u"text"), std::make_unique<LengthRange>(0, 20));
  AddBox(page, 150, ValueType::Uint8, NumberValue(1),
         std::make_unique<NumericRange>(ValueType::Uint8, 0, 99, 1, DisplayFlag::UnsignedDecimal));
  runtime->input.BroadcastFocusFirst();
  runtime->input.RunPass();
  DebugPrint("page: shown\n");
  runtime->input.RunModalLoop();
  ReleaseOnScreenKeyboard();
  return Status::Success;
}
