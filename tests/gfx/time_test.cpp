// Timers, animations and gestures, on a clock that only the test advances.
#include "gfx/control/control.h"
#include "gfx/run/clock.h"
#include "tests/fixtures/gfx/graphics_test.h"

namespace {

// Checks timers, animations, scrolling and pointer gestures at exact moments of a simulated clock.
// PassAfter moves that clock and runs one input pass, in which whatever has fallen due is handled;
// Flick builds a drag of known speed out of such passes. Recorder collects the values an animation
// reports, with a marker for its end, so a test can compare the whole sequence. The gesture tests
// share one widget and its view, 400 by 400 at (100, 100).
struct Recorder final : CAnimationTarget {
  void OnAnimationFinish(uint32_t) override { steps.push_back(kFinish); }
  void OnAnimationStep(uint32_t, double value) override { steps.push_back(value); }

  // Lies outside the 0 to 1 of the linear steps recorded here, so an end cannot be mistaken for a
  // step.
  static constexpr double kFinish = -1;
  std::vector<double> steps;
};

class TimeTest : public GraphicsTest {
 protected:
  TimeTest() {
    // Polling must not use up time, or the moments in these tests would drift with the number of
    // polls.
    firmware.script.time_per_poll = 0;
    Place(view, Rect::FromSize(100, 100, 400, 400));
    view->SetAcceptsInput(true);
  }

  // Takes just one pass however long the gap is, so timers that fell due several times have to
  // catch up within it.
  void PassAfter(uint32_t milliseconds) {
    firmware.events.Advance(Milliseconds(milliseconds));
    runtime->input.RunPass();
  }

  // Moves by `step` every 10 ms, by default 28 pixels to the right.
  void Flick(int moves, Point step = {28, 0}) {
    Point point = CenterOf(view);
    PressAt(point);
    for (int i = 0; i < moves; ++i) {
      point = {point.x + step.x, point.y + step.y};
      mouse.Move(point);
      PassAfter(10);
    }
    Release();
  }

  // Initialised before `view`, which is taken from it, and both before the constructor's body,
  // which places the view.
  CWidget* widget = Create<CWidget>(page);
  CView* view = widget->GetView();
};

TEST_F(TimeTest, CounterConvertsWithoutOverflow) {
  // Three million ticks make one millisecond: 4,500,000,000 / 3,000,000 = 1500.
  EXPECT_EQ(GetTimeMs(4'500'000'000), 1500u);
  // The result, about 6.1 * 10^12, does not fit in 32 bits, and multiplying the counter before the
  // division would overflow.
  EXPECT_EQ(GetTimeMs(UINT64_MAX), UINT64_MAX / 3'000'000);
}

TEST_F(TimeTest, TimersCatchUpAndKeepTheirPeriod) {
  int ticks = 0;
  int seconds = 0;
  CTimerSink fast;
  CTimerSink slow;
  CTimerSink never;
  // Intervals are in tenths of a second: 1 is 100 ms and 10 is a second. An interval of 0 does not
  // fire at all.
  fast.Start(nullptr, 1, [&] { ++ticks; });
  slow.Start(nullptr, 10, [&] { ++seconds; });
  never.Start(nullptr, 0, [] { FAIL(); });
  PassAfter(350);
  // The single pass at 350 ms makes up for the ticks due at 100, 200 and 300.
  EXPECT_EQ(ticks, 3);
  PassAfter(649);
  EXPECT_EQ(seconds, 0);
  // Brings the clock to exactly 1000 ms. The fast timer reaches its tenth tick here, because its
  // period counts from the start and not from the late pass at 350.
  PassAfter(1);
  EXPECT_EQ(seconds, 1);
  fast.Stop();
  RunFor(2000);
  EXPECT_EQ(seconds, 3);
  EXPECT_EQ(ticks, 10);
}

TEST_F(TimeTest, TimerEndsWithItsSinkOrItsView) {
  int calls = 0;
  auto sink = std::make_unique<CTimerSink>();
  sink->Start(nullptr, 1, [&] {
    // The callback destroys the sink it was started from and then goes on to use its captures, so
    // the timer code has to keep the callback alive until it returns.
    sink.reset();
    ++calls;
  });
  EXPECT_NE(runtime->timers.AddViewTimer(view, 1, 0), kNoTimer);
  // The view goes away with its timer still running, and the pass after it must not reach for the
  // view.
  page->RemoveChild(view);
  PassAfter(500);
  EXPECT_EQ(calls, 1);
}

TEST_F(TimeTest, FullTablesLeaveLateComersOutUntilAPlaceIsFree) {
  // Fills the timer table: 64 sinks get a place and the next Start returns false.
  std::vector<std::unique_ptr<CTimerSink>> sinks(64);
  for (auto& sink : sinks) {
    sink = std::make_unique<CTimerSink>();
    EXPECT_TRUE(sink->Start(nullptr, 1, [] {}));
  }
  int late_ticks = 0;
  CTimerSink late_sink;
  const auto count_tick = [&] { ++late_ticks; };
  EXPECT_FALSE(late_sink.Start(nullptr, 1, count_tick));

  // Declared before the animators that point to them, so the recorders are destroyed after them.
  Recorder crowd;
  Recorder late;
  std::vector<std::unique_ptr<CAnimator>> animators(400);
  for (auto& animator : animators) {
    animator = std::make_unique<CAnimator>(&crowd, nullptr, 100, EaseLinear);
    animator->Start();
  }
  CAnimator late_animator(&late, nullptr, 100, EaseLinear);
  late_animator.Start();
  PassAfter(150);
  EXPECT_EQ(late_ticks, 0);
  EXPECT_TRUE(late.steps.empty());
  // At 150 ms the 100 ms animations are over, and each has reported one full step and its end.
  EXPECT_EQ(crowd.steps.size(), 2 * animators.size());

  // Destroying a sink and an animator frees one place of each kind, and both latecomers are
  // started again to take them.
  sinks.back().reset();
  animators.back().reset();
  EXPECT_TRUE(late_sink.Start(nullptr, 1, count_tick));
  late_animator.Start();
  PassAfter(150);
  EXPECT_GT(late_ticks, 0);
  EXPECT_EQ(late.steps, (std::vector{1.0, Recorder::kFinish}));
}

TEST_F(TimeTest, EveryCycleEndsWithAFullStep) {
  Recorder recorder;
  CAnimator animator(&recorder, nullptr, 100, EaseLinear);
  animator.auto_reverse = true;
  animator.Start();
  for (uint32_t gap : {25, 75, 25, 75}) PassAfter(gap);
  animator.Stop();
  PassAfter(25);
  // Passes fall at 25, 100, 125 and 200 ms. The second cycle runs backwards, so its first quarter
  // gives 0.75, but it too closes with 1.0. The pass after Stop adds nothing.
  EXPECT_EQ(recorder.steps,
            (std::vector{0.25, 1.0, Recorder::kFinish, 0.75, 1.0, Recorder::kFinish}));
  EXPECT_FALSE(runtime->input.animation_pending);
}

TEST_F(TimeTest, ScrollEasesInToTheChild) {
  auto* list = Create<CControl>(page);
  CView* content = AddView(view, Rect::FromSize(0, 0, 400, 2000));
  CView* row = AddView(content, Rect::FromSize(0, 1160, 400, 30));
  // The row's end stops 10 pixels above the view's end: 400 - 10 - 30 - 1160 = -800. Halfway
  // through the 100 ms the cubic ease has covered an eighth of that, -100.
  list->AnimateScrollToChild(content, row, view, 10, ScrollAxis::Vertical, ScrollAlignment::End);
  PassAfter(50);
  EXPECT_EQ(content->GetY(), -100);
  PassAfter(50);
  EXPECT_EQ(content->GetY(), -800);
  list->ScrollToChild(content, row, view, 10, ScrollAlignment::Start);
  // This call takes effect without a pass. The view starts at 100 and the margin is 10, so the row
  // stands at 110.
  EXPECT_EQ(row->GetAbsY(), 110);
}

TEST_F(TimeTest, FlickGlidesAsFarAndAsLongAsItsSpeedSays) {
  widget->flick_enabled = true;
  Flick(4);
  // Four moves at full speed are not enough for a glide, while six are, even with slow steps of 3
  // pixels as in the next test.
  EXPECT_FALSE(widget->flick_scroller.IsGliding());

  view->SetX(100);
  Flick(6);
  const int released_at = view->GetX();
  EXPECT_EQ(released_at, 100 + 6 * 28);
  PassAfter(1000);
  // The glide slows down evenly from 2800 pixels per second to rest in 2 s, so it covers 2800
  // pixels, three quarters of them in the first second.
  EXPECT_EQ(view->GetX(), released_at + 2100);
  PassAfter(999);
  EXPECT_TRUE(widget->flick_scroller.IsGliding());
  PassAfter(1);
  EXPECT_FALSE(widget->flick_scroller.IsGliding());
  EXPECT_EQ(view->GetX(), released_at + 2800);

  // A release without a new press must not start a glide from the speed of the last one.
  widget->flick_scroller.OnRelease();
  EXPECT_FALSE(widget->flick_scroller.IsGliding());

  view->SetX(100);
  widget->flick_scroller.snap_step = {100, 0};
  Flick(6);
  PassAfter(2000);
  // Released at 268, the view would stop at 3068, and the snap step of 100 carries it on to 3100.
  EXPECT_EQ(view->GetX(), 3100);
}

TEST_F(TimeTest, SlowAndBackwardFlicksGlideByTheSameRules) {
  struct Case {
    const char* what;
    AxisMode mode;
    Point step;
    Point snap_step;
    uint32_t glide_ms;
    Point travel;  // From the release to the stop.
  };
  const Case cases[] = {
      // 300 px/s stops after 0.21 s, but a glide lasts half a second at least.
      {"slow", AxisMode::Both, {3, 0}, {}, 500, {32, 0}},
      // The stop at -2868 rounds towards the motion, to -2900.
      {"snapped leftwards", AxisMode::Both, {-28, 0}, {100, 0}, 2000, {-2832, 0}},
      {"vertical only", AxisMode::Vertical, {0, 28}, {}, 2000, {0, 2800}},
  };
  widget->flick_enabled = true;
  for (const Case& c : cases) {
    widget->flick_scroller.tracker.mode = c.mode;
    widget->flick_scroller.snap_step = c.snap_step;
    view->SetPosition(100, 100);
    Flick(6, c.step);
    const Point released_at{view->GetX(), view->GetY()};
    PassAfter(c.glide_ms - 1);
    EXPECT_TRUE(widget->flick_scroller.IsGliding()) << c.what;
    PassAfter(1);
    EXPECT_FALSE(widget->flick_scroller.IsGliding()) << c.what;
    EXPECT_EQ(view->GetX() - released_at.x, c.travel.x) << c.what;
    EXPECT_EQ(view->GetY() - released_at.y, c.travel.y) << c.what;
  }
}

TEST_F(TimeTest, DragAndResizeStopAtTheirLimits) {
  widget->drag_enabled = true;
  widget->drag_tracker.x_limits.minimum = -1;
  // The limits contradict each other on purpose: the maximum wins, and y ends at 20.
  widget->drag_tracker.y_limits = {.minimum = 50, .maximum = 20};
  Drag({300, 300}, {10, 400});
  // The drag is over, so this move must leave the view where it is.
  MoveTo({600, 600});
  EXPECT_EQ(view->GetBounds(), Rect::FromSize(-1, 20, 400, 400));

  widget->drag_enabled = false;
  widget->resize_enabled = true;
  widget->drag_resizer.y_limits.maximum = 410;
  Drag({300, 300}, {250, 400});
  // The pointer goes 50 to the left and 100 down: the width shrinks to 350, and the height would
  // be 500 but stops at 410.
  EXPECT_EQ(view->GetBounds(), Rect::FromSize(-1, 20, 350, 410));
}

TEST_F(TimeTest, ThumbMovesTheViewAgainstThePointer) {
  widget->drag_enabled = true;
  widget->drag_tracker.scaled_vertical = true;
  Drag({300, 300}, {300, 300 + 114});
  // The pointer goes down by 114 and the view up by 100, so the distance is scaled and not taken
  // over as it is.
  EXPECT_EQ(view->GetY(), 0);
}

TEST_F(TimeTest, GestureOfARemovedViewHearsNoMoreMoves) {
  widget->drag_enabled = true;
  PressAt({300, 300});
  // The view is destroyed in the middle of a drag. The test has no checks of its own: it passes if
  // the move and the release leave the dead view alone.
  page->RemoveChild(view);
  MoveTo({310, 310});
  Release();
}

}  // namespace
