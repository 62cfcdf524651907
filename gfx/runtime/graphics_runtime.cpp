#include "gfx/runtime/graphics_runtime.h"

#include "include/core/SkGraphics.h"

GraphicsResources& DriverGraphicsResources() {
  // Never destroyed: the driver is not unloaded.
  static GraphicsResources* resources = new GraphicsResources;
  return *resources;
}

// Only addresses are taken here: each part is registered before it is made, as the parts made
// before it may reach it.
GraphicsRuntime::Registration::Registration(GraphicsRuntime& run, GraphicsResources& resources)
    : images(resources.images),
      font_host(resources.font_host),
      scale(run.scale),
      frame_buffer(run.frame_buffer),
      loop(run.input),
      input(run.input),
      view_screen(run.screen),
      screen(run.screen),
      mouse(run.mouse),
      timers(run.timers),
      animations(run.animations),
      listeners(run.listeners),
      fonts(run.fonts),
      focus_trail(run.focus_trail) {}

GraphicsRuntime::Registration::~Registration() {
  // The glyph cache is the last holder of the run's fonts.
  SkGraphics::PurgeFontCache();
}

GraphicsRuntime::GraphicsRuntime(efi::GraphicsOutput& output, KeyMap key_map,
                                 GraphicsResources& resources)
    : registration_(*this, resources),
      resources(resources),
      frame_buffer(output),
      scale(frame_buffer.Width(), frame_buffer.Height()),
      input(std::move(key_map)),
      screen(frame_buffer.Width(), frame_buffer.Height()),
      root_view_(MakeRef<CView>()) {
  screen.root = root_view_;
  root_view_->SetSize(frame_buffer.Width(), frame_buffer.Height());
  // Where no page lies, the cursor would leave a trail.
  root_view_->SetBackgroundColor(kBlack);
  root_window_ = Create<CRootWindow>(root_view_.Get());
  root_window_part_.emplace(*root_window_);
  screen.tooltip = root_window_->ToolTip().GetView();
  screen.cursor = root_window_->Cursor().GetView();
  mouse.SetRoot(root_window_->PageHost());
}

GraphicsRuntime::~GraphicsRuntime() {
  // The widgets go first, while everything that their destructors may call is still there.
  root_view_ = nullptr;
}
