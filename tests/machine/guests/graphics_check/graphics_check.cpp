// Shows a page with three scripts and one control through the graphics runtime, and logs its input.
#include "gfx/control/control.h"
#include "gfx/runtime/graphics_runtime.h"
#include "gfx/text/text_label.h"
#include "platform/base/debug.h"
#include "platform/base/protocols.h"
#include "platform/protocols/mouse_driver.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/graphics_output.h"

namespace {

class BoardPointer final : public PointerSampleSource {
 public:
  explicit BoardPointer(MouseDriverProtocol& mouse) : mouse_(mouse) {}

  Status ReadPointerState(PointerSample& sample) override {
    Point position;
    MouseButtonCode code{};
    mouse_.Poll(&mouse_);
    mouse_.GetPosition(&mouse_, &position.x, &position.y, nullptr);
    mouse_.GetButtons(&mouse_, &code);
    const std::pair state(position, code);
    if (std::exchange(last_, state) == state) return Status::NotReady;
    sample = {.x = position.x,
              .y = position.y,
              .left = code == MouseButtonCode::Left,
              .wheel_up = code == MouseButtonCode::WheelUp,
              .wheel_down = code == MouseButtonCode::WheelDown};
    return Status::Success;
  }

 private:
  MouseDriverProtocol& mouse_;
  std::pair<Point, MouseButtonCode> last_;
};

class LoggingControl : public CControl {
 public:
  using CControl::CControl;

  void OnClick(const PointerEvent& event) override {
    DebugPrint("check: click at %d,%d\n", event.x, event.y);
  }
  bool OnKey(ControlAction action) override {
    DebugPrint("check: action %d\n", action);
    if (action == ControlAction::Abort) Graphics().input.modal_exit = true;
    return true;
  }
};

ControlAction MapKey(const KeyRecord& key) {
  if (key.scan_code == efi::kScanUp) return ControlAction::Up;
  return key.scan_code == efi::kScanDown ? ControlAction::Down : ControlAction::Abort;
}

void BuildPage(CView* host) {
  CView* page = CView::Create(host);
  page->SetSize(host->GetWidth(), host->GetHeight());
  page->SetBackgroundColor(0xFF101820);

  int top = 0;
  for (const std::u16string_view text :
       {u"System settings", u"Настройки системы", u"日本語のセットアップ"}) {
    auto* label = Create<CTextLabel>(page);
    label->font_size = 28;
    label->GetView()->SetPosition(100, top += 60);
    label->GetView()->SetTextColor(kWhite);
    label->GetView()->SetAutoSize(true);
    label->SetText(text);
    if (!HasAllGlyphs(text, label->Paint())) DebugPrint("check: a glyph is missing\n");
  }

  auto* control = Create<LoggingControl>(page);
  control->ApplyProperties({{PropertyId::X, 100},
                            {PropertyId::Y, 500},
                            {PropertyId::Width, 300},
                            {PropertyId::Height, 100},
                            {PropertyId::Focusable, true},
                            {PropertyId::Fill, true},
                            {PropertyId::Border, true}});
  control->corner_radius = 6;
  control->UpdateVisualState();
  control->SetUserId(1);
  control->SetCallback([](UserId, WidgetReport, ByteView) { return Status::Success; });
  control->RegisterFocus();
}

}  // namespace

Status ImageMain(efi::Handle /*image*/) {
  auto* output = LocateProtocol<efi::GraphicsOutput>();
  auto* mouse = LocateProtocol<MouseDriverProtocol>();
  if (!output || !mouse) return Status::NotFound;

  const auto runtime = std::make_unique<GraphicsRuntime>(*output, MapKey);
  mouse->SetBounds(mouse, 0, 0, runtime->frame_buffer.Width(), runtime->frame_buffer.Height());
  BoardPointer pointer(*mouse);
  runtime->input.pointer_source = &pointer;
  runtime->fonts.LoadSetupFonts();
  BuildPage(runtime->RootWindow().PageHost());
  runtime->input.BroadcastFocusFirst();
  runtime->input.RunPass();
  DebugPrint("check: page shown\n");
  runtime->input.RunModalLoop();
  DebugPrint("check: loop ended\n");
  return Status::Success;
}
