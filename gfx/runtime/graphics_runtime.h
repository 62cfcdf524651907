// Everything graphical that belongs to one setup run. Constructing it is the whole graphics set-up
// (root view, page host, tooltip, centred cursor, handlers); the GetInstance functions of its parts
// work for as long as it lives. It is too large for the firmware's stack.
#pragma once

#include "gfx/images/image_cache.h"
#include "gfx/input/input_manager.h"
#include "gfx/input/mouse_dispatcher.h"
#include "gfx/screen/frame_buffer.h"
#include "gfx/screen/root_window.h"
#include "gfx/screen/screen_manager.h"
#include "gfx/text/font_host.h"
#include "gfx/text/setup_fonts.h"
#include "gfx/time/animator.h"
#include "gfx/time/timer_service.h"
#include "gfx/view/view_listener.h"

// What outlives a run, because it is costly to make and never changes.
struct GraphicsResources {
  CImageCache images;
  FontHost font_host;
};

GraphicsResources& DriverGraphicsResources();

class GraphicsRuntime {
 private:
  // The first member: the others find each other through their GetInstance from construction to
  // destruction. There is at most one run at a time.
  struct Registration {
    explicit Registration(GraphicsRuntime* runtime);
    ~Registration();
  } registration_;

 public:
  // Uses the current mode of `output`. The caller sets `input.pointer_source` and loads `fonts`.
  GraphicsRuntime(efi::GraphicsOutput& output, KeyMap key_map,
                  GraphicsResources& resources = DriverGraphicsResources());
  GraphicsRuntime(const GraphicsRuntime&) = delete;
  GraphicsRuntime& operator=(const GraphicsRuntime&) = delete;
  ~GraphicsRuntime();

  GraphicsResources& resources;
  CFrameBuffer frame_buffer;
  CInputManager input;
  CScreenManager screen;
  CMouseDispatcher mouse;
  CTimerService timers;
  CAnimationManager animations;
  CViewListenerList listeners;
  LoadedFontTable fonts;
  // Set by a control that gains the focus. Each container that passes FocusGained on puts its own
  // view here first, so that the next one knows through which child the message came.
  Weak<CView> focused_view;

  CRootWindow& RootWindow() const { return *root_window_; }

 private:
  Ref<CView> root_view_;
  Ref<CRootWindow> root_window_;
};
