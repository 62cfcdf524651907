// The container that pages and panels are built from. It moves the focus among its children,
// reports keys that nobody took and timer ticks to its callback, and can slide in or fade out.
#pragma once

#include <cstdint>
#include <optional>

#include "gfx/control/control.h"
#include "gfx/time/timer_service.h"
#include "widgets/containers/navigation.h"
#include "widgets/containers/slide.h"

// What a page container does with the arrow and Tab messages of its children. Left and Right move
// the focus in every mode but PassThrough, and Tab goes to the parent in every mode but Regions.
enum class NavigationMode : uint8_t {
  Wrap = 0,            // Up and Down move too; the focus wraps at the ends.
  Nested = 1,          // Up and Down move too; at the ends the parent takes over. A page wraps.
  Regions = 2,         // Tab cycles through the children; Left and Right leave at the ends.
  RowLeavingDown = 3,  // Wraps; Down goes to the parent.
  RowLeavingUp = 4,    // Wraps; Up goes to the parent.
  RowLeavingBoth = 5,  // Wraps; Up and Down go to the parent.
  Closed = 6,          // The focus stops at the ends. A page wraps.
  PassThrough = 7,     // Every message goes to the parent.
};

// What a callback answers to a key that it has dealt with.
inline constexpr Status kKeyConsumed = Status::AlreadyStarted;

class CPageContainer : public CControl {
 public:
  static constexpr char kTag[] = "CPageContainer";

  explicit CPageContainer(CView* parent);
  ~CPageContainer() override;

  // Slides the page in from the right or, with the fade flag, fades it out and hides it.
  void StartSlide();
  // Brings a running slide or fade to its end at once.
  void FinishSlide();

  void ApplyProperties(const PropertyList& properties) override;
  CView* GetContent() override { return GetView(); }
  // A key that moves no focus is reported to the callback as a key. It goes on to the ancestors
  // unless the callback answers kKeyConsumed.
  bool OnKey(ControlAction action) override;
  void OnTimer(uint32_t parameter) override;
  void OnMessage(ViewMessage message) override;
  void OnAnimationStep(uint32_t id, double value) override;
  void OnAnimationFinish(uint32_t id) override;

  // For the next StartSlide; cleared when the fade ends.
  bool fade = false;

 protected:
  // Makes `timer` send the timer event at the period that the properties give, if they give one.
  void StartTimer(CTimerSink& timer, const PropertyList& properties);

 private:
  bool MoveFocusByKey(ControlAction action);
  bool FocusLastView();
  void OnArrow(ViewMessage message, Direction direction);
  bool WrapsAround() const;

  NavigationMode mode_ = NavigationMode::Nested;
  CTimerSink timer_;
  CAnimator animator_;
  // Where the page rests; taken at the first slide.
  std::optional<Point> home_;
  Slide slide_;
};
