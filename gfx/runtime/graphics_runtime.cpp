#include "gfx/runtime/graphics_runtime.h"

#include "gfx/canvas/screen_scale.h"
#include "gfx/control/control.h"
#include "gfx/time/loop_requests.h"
#include "gfx/view/view_screen.h"

#include "include/core/SkGraphics.h"
#include "platform/base/debug.h"

namespace {

GraphicsRuntime* current_runtime = nullptr;

// The current run, which must exist.
GraphicsRuntime& Graphics() {
  if (!current_runtime) Panic("graphical setup is not running");
  return *current_runtime;
}

}  // namespace

GraphicsResources& DriverGraphicsResources() {
  // Never destroyed: the driver is not unloaded.
  static GraphicsResources* resources = new GraphicsResources;
  return *resources;
}

GraphicsRuntime::Registration::Registration(GraphicsRuntime* runtime) {
  if (current_runtime) Panic("graphical setup is already running");
  current_runtime = runtime;
}

GraphicsRuntime::Registration::~Registration() {
  current_runtime = nullptr;
  // The glyph cache is the last holder of the run's fonts.
  SkGraphics::PurgeFontCache();
}

bool GraphicsRunning() {
  return current_runtime != nullptr;
}

GraphicsRuntime::GraphicsRuntime(efi::GraphicsOutput& output, KeyMap key_map,
                                 GraphicsResources& resources)
    : registration_(this),
      resources(resources),
      frame_buffer(output),
      input(std::move(key_map)),
      screen(frame_buffer.Width(), frame_buffer.Height()),
      root_view_(MakeRef<CView>()) {
  screen.root = root_view_;
  root_view_->SetSize(frame_buffer.Width(), frame_buffer.Height());
  // Where no page lies, the cursor would leave a trail.
  root_view_->SetBackgroundColor(kBlack);
  root_window_ = Create<CRootWindow>(root_view_.Get());
  screen.tooltip = root_window_->ToolTip().GetView();
  screen.cursor = root_window_->Cursor().GetView();
  mouse.SetRoot(root_window_->PageHost());
}

GraphicsRuntime::~GraphicsRuntime() {
  // The widgets go first, while everything that their destructors may call is still there.
  root_view_ = nullptr;
}

LoadedFontTable& LoadedFontTable::GetInstance() {
  return Graphics().fonts;
}

Weak<CView>& FocusedView() {
  return Graphics().focused_view;
}

float HorizontalScale() {
  const GraphicsRuntime* runtime = current_runtime;
  return runtime ? static_cast<float>(runtime->frame_buffer.Width()) / kDesignWidth : 1.0f;
}

float VerticalScale() {
  const GraphicsRuntime* runtime = current_runtime;
  return runtime ? static_cast<float>(runtime->frame_buffer.Height()) / kDesignHeight : 1.0f;
}

void RequestScreenLayout() {
  Graphics().screen.RequestLayoutPass();
}

Rect ScreenArea() {
  return Graphics().screen.ScreenRect();
}

CView* ScreenRoot() {
  return Graphics().screen.root.Get();
}

bool AddScreenPasses(std::function<void()> layout, std::function<void()> repaint) {
  CInputManager& input = Graphics().input;
  return input.AddEventHandler(LoopEvent::Layout, std::move(layout)) &&
         input.AddEventHandler(LoopEvent::Repaint, std::move(repaint));
}

bool AddAnimationPass(std::function<void()> animate) {
  return Graphics().input.AddEventHandler(LoopEvent::Animation, std::move(animate));
}

bool AddPeriodicPass(int period_ms, std::function<void()> handler) {
  return Graphics().input.AddPeriodicHandler(period_ms, std::move(handler));
}

void MarkLayoutPending() {
  Graphics().input.layout_pending = true;
}

void MarkRepaintPending() {
  Graphics().input.repaint_pending = true;
}

void MarkAnimationPending() {
  Graphics().input.animation_pending = true;
}

CFrameBuffer& CFrameBuffer::GetInstance() {
  return Graphics().frame_buffer;
}

CInputManager& CInputManager::GetInstance() {
  return Graphics().input;
}

CScreenManager& CScreenManager::GetInstance() {
  return Graphics().screen;
}

CMouseDispatcher& CMouseDispatcher::GetInstance() {
  return Graphics().mouse;
}

CFocusManager& CFocusManager::GetInstance() {
  return Graphics().mouse.FocusManager();
}

CTimerService& CTimerService::GetInstance() {
  return Graphics().timers;
}

CAnimationManager& CAnimationManager::GetInstance() {
  return Graphics().animations;
}

CViewListenerList& CViewListenerList::GetInstance() {
  return Graphics().listeners;
}

CRootWindow& CRootWindow::GetInstance() {
  return Graphics().RootWindow();
}

CImageCache& CImageCache::GetInstance() {
  return Graphics().resources.images;
}

FontHost& FontHost::GetInstance() {
  return Graphics().resources.font_host;
}
