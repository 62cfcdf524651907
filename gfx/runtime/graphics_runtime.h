// Everything graphical that belongs to one setup run. Constructing it is the whole graphics set-up
// (root view, page host, tooltip, centred cursor, handlers) and registers its parts, so that their
// GetInstance functions work for as long as it lives. It is too large for the firmware's stack.
#pragma once

#include <optional>

#include "gfx/canvas/screen_scale.h"
#include "gfx/control/control.h"
#include "gfx/images/image_cache.h"
#include "gfx/input/input_manager.h"
#include "gfx/input/mouse_dispatcher.h"
#include "gfx/run/run_part.h"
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
    Registration(GraphicsRuntime& run, GraphicsResources& resources);
    ~Registration();

    RunPart<CImageCache>::Scope images;
    RunPart<FontHost>::Scope font_host;
    RunPart<ScreenScale>::Scope scale;
    RunPart<CFrameBuffer>::Scope frame_buffer;
    RunPart<CLoopPasses>::Scope loop;
    RunPart<CInputManager>::Scope input;
    RunPart<CViewScreen>::Scope view_screen;
    RunPart<CScreenManager>::Scope screen;
    RunPart<CMouseDispatcher>::Scope mouse;
    RunPart<CTimerService>::Scope timers;
    RunPart<CAnimationManager>::Scope animations;
    RunPart<CViewListenerList>::Scope listeners;
    RunPart<LoadedFontTable>::Scope fonts;
    RunPart<FocusTrail>::Scope focus_trail;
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
  ScreenScale scale;
  CInputManager input;
  CScreenManager screen;
  CMouseDispatcher mouse;
  CTimerService timers;
  CAnimationManager animations;
  CViewListenerList listeners;
  LoadedFontTable fonts;
  FocusTrail focus_trail;

  CRootWindow& RootWindow() const { return *root_window_; }

 private:
  // Registered once the root window is made, and withdrawn after it has gone.
  std::optional<RunPart<CRootWindow>::Scope> root_window_part_;
  Ref<CView> root_view_;
  Ref<CRootWindow> root_window_;
};
