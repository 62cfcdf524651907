// The pointer, keys, focus and modal loops, from the firmware's protocols to the controls.
#include "gfx/control/control.h"
#include "platform/base/firmware.h"
#include "platform/base/format.h"
#include "tests/fixtures/gfx/graphics_test.h"

namespace {

// Writes what it hears into a log, and then runs the test's action for it.
class Probe : public CControl {
 public:
  // Keeps a reference to the log. Probes that share one write their entries in the order of the
  // events, and the log must outlive them.
  Probe(CView* parent, std::string name, std::string& log)
      : CControl(parent), name_(std::move(name)), log_(log) {}

  void OnMouseDown(const PointerEvent& event) override { Note("down", event); }
  void OnMouseUp(const PointerEvent& event) override { Note("up", event); }
  void OnMouseUpOutside(const PointerEvent& event) override { Note("outside", event); }
  void OnDrag(const PointerEvent& event) override { Note("drag", event); }
  void OnClick(const PointerEvent& event) override { Note("click", event); }
  void OnMiddleButton(const PointerEvent& event) override { Note("middle", event); }
  // The entry and its action come before the base class handles the loss of focus.
  void OnBlur() override {
    Note("blur");
    CControl::OnBlur();
  }
  // Leaves focus messages and those numbered above them out of the log. The others are written in
  // hexadecimal, as in "box.9008".
  void OnMessage(ViewMessage message) override {
    if (message < ViewMessage::FocusGained) Note(Format("%x", message));
  }
  // The base class goes first, and a key that it takes is not logged. Returning false passes the
  // key on to the parent, so one key can give "a.key8 box.key8".
  bool OnKey(ControlAction action) override {
    if (CControl::OnKey(action)) return true;
    Note(Format("key%d", action));
    return false;
  }

  // Found by the entry without the probe's name, such as "click" or "key9".
  std::map<std::string, std::function<void()>> actions;
  // In the probe's own coordinates while the pointer is over it: a click at (30, 110) reaches b,
  // whose top is 100, as (30, 10).
  Point last_point;

 private:
  // An event without a pointer resets the last point to (0, 0).
  void Note(const std::string& what, const PointerEvent& event = {}) {
    log_ += name_ + "." + what + " ";
    last_point = {event.x, event.y};
    if (actions.contains(what)) actions.at(what)();
  }

  std::string name_;
  std::string& log_;
};

class InputTest : public GraphicsTest {
 protected:
  // Probe a takes the rows 0 to 49 and b the rows 100 to 149, so the tests press at (30, 10) for a
  // and at (30, 110) for b.
  InputTest() {
    Place(box->GetView(), Rect::FromSize(0, 0, 400, 400));
    first = AddProbe("a", 0);
    second = AddProbe("b", 100);
  }

  // Registers at the end of the focus list, so the order of the calls is the order in which Next
  // visits the probes.
  Probe* AddProbe(const std::string& name, int top, ControlState state = ControlState::Normal) {
    auto* probe = Create<Probe>(box->ContentView(), name, log);
    Place(probe->GetView(), Rect::FromSize(0, top, 200, 50));
    probe->SetFocusable(true);
    probe->SetState(state);
    probe->RegisterFocus();
    return probe;
  }

  // Next counts from the focused view, so the walk has to move the focus along. It ends when
  // nothing follows, and leaves the focus on the last view.
  std::vector<CView*> FocusOrder() {
    std::vector<CView*> order;
    for (CView* view = focus.Navigate(FocusRequest::FirstEnabled); view;
         view = focus.Navigate(FocusRequest::Next)) {
      focus.SetFocus(view);
      order.push_back(view);
    }
    return order;
  }

  // Empties the log, so that each check sees only what came since the one before.
  std::string TakeLog() { return std::exchange(log, {}); }

  // Members are initialised in the order of declaration: the log comes before box, which refers to
  // it, and box before the probes that the constructor puts inside.
  std::string log;
  CFocusManager& focus = CFocusManager::GetInstance();
  Probe* box = Create<Probe>(page, "box", log);
  Probe* first;
  Probe* second;
};

TEST_F(InputTest, ClickMovesTheFocusBeforeItArrives) {
  focus.SetFocus(first->GetView());
  Click({30, 110});
  // The focused probe hears of the release outside it, and it loses the focus before the click is
  // delivered.
  EXPECT_EQ(TakeLog(), "b.down a.outside b.up a.blur b.click ");
  EXPECT_EQ(second->last_point, (Point{30, 10}));
  EXPECT_EQ(Focused(), second->GetView());
}

// The page switch stands for any work that a click leaves to the end of the pass.
TEST_F(InputTest, KeyTypedWithAClickWaitsUntilThePassHasDoneWhatTheClickAsked) {
  Probe* third = AddProbe("c", 200);
  bool switch_pending = false;
  second->actions["click"] = [&] { switch_pending = true; };
  // Runs at the end of a pass and acts once for each click. If the key were handled in the click's
  // own pass, b would get it instead of c.
  const auto switch_page = [&] {
    if (std::exchange(switch_pending, false)) focus.SetFocus(third->GetView());
  };
  // The whole click and the key wait at once, as behind a slow pass.
  focus.SetFocus(first->GetView());
  mouse.Click({30, 110});
  firmware.keyboard.PushCharacter(u'\r');
  while (!mouse.Empty() || !firmware.keyboard.Empty()) runtime->input.RunPass(switch_page);
  EXPECT_EQ(TakeLog(), "b.down a.outside b.up a.blur b.click b.blur c.key9 box.key9 ");
}

TEST_F(InputTest, AnyMoveTurnsAPressIntoADrag) {
  // Five pixels within the same probe are enough to lose the click.
  Drag({30, 110}, {35, 110});
  EXPECT_EQ(TakeLog(), "b.down b.drag b.up ");
  Drag({5, 5}, {0, 5});
  EXPECT_EQ(TakeLog(), "a.down a.drag a.up ");
}

TEST_F(InputTest, HoverAndTheHandCursorSurviveARightClick) {
  const CMouseCursor& cursor = runtime->RootWindow().Cursor();
  for (Probe* probe : {first, second})
    probe->SetCallback([](UserId, WidgetReport, ByteView) { return Status::Success; });
  // Both probes have a callback but only b has an id, and the hand shows over b alone.
  second->SetUserId(7);
  Click({30, 10}, MouseButtonCode::Right);
  EXPECT_EQ(cursor.GetShape(), CursorShape::Arrow);
  MoveTo({30, 110});
  EXPECT_FALSE(first->IsHovered());
  EXPECT_TRUE(second->IsHovered());
  EXPECT_EQ(cursor.GetShape(), CursorShape::Hand);
  EXPECT_EQ(TakeLog(), "");

  // After the removal, a move of one pixel finds no control below the pointer and brings back the
  // arrow.
  box->ContentView()->RemoveChild(second->GetView());
  MoveTo({31, 110});
  EXPECT_EQ(cursor.GetShape(), CursorShape::Arrow);
}

TEST_F(InputTest, AnotherButtonEndsALeftPress) {
  PressAt({30, 10});
  mouse.Press(MouseButtonCode::Middle);
  Release();
  // The two presses give one release and one click between them.
  EXPECT_EQ(TakeLog(), "a.down a.middle a.up a.click ");
}

TEST_F(InputTest, ReleaseOutsideTheRootComesInScreenCoordinates) {
  focus.SetFocus(first->GetView());
  Drag({30, 110}, {2000, 900});
  EXPECT_EQ(TakeLog(), "b.down b.drag a.outside b.up ");
  EXPECT_EQ(first->last_point, (Point{2000, 900}));
}

TEST_F(InputTest, ControlMayRemoveItselfInAnyHandler) {
  // Together the three inputs below reach every handler in the list: the click on c, the Enter
  // key, and the click on a that takes the focus away.
  for (const std::string handler : {"down", "up", "click", "key9", "blur"}) {
    focus.SetFocus(first->GetView());
    // The weak reference does not keep the probe alive, so it is empty once the removal has
    // destroyed it.
    const Weak<Probe> doomed = AddProbe("c", 200);
    doomed->actions[handler] = [&] { box->ContentView()->RemoveChild(doomed->GetView()); };
    Click({30, 210});
    Type(u"\r");
    Click({30, 10});
    EXPECT_FALSE(doomed) << handler;
    // The removed probe has left the focus list as well, which makes b the last again.
    EXPECT_EQ(focus.Navigate(FocusRequest::Last), second->GetView());
  }
}

TEST_F(InputTest, CancelledCaptureGivesAReleaseButNoClick) {
  PressAt({5, 5});
  runtime->input.CancelPointerCapture();
  Release();
  // The control still gets its release, so that it does not stay pressed.
  EXPECT_EQ(TakeLog(), "a.down a.up ");

  // A right-button drag that goes on after the cancel reaches no view of the page it began on.
  mouse.Move({5, 5});
  mouse.Press(MouseButtonCode::Right);
  Paint();
  runtime->input.CancelPointerCapture();
  mouse.Move({8, 5});
  mouse.Lift();
  Paint();
  EXPECT_EQ(TakeLog(), "");
}

TEST_F(InputTest, KeysGoToTheFocusItsAncestorsOrTheDefaultTarget) {
  runtime->screen.default_key_target = second->GetView();
  // Nothing has the focus yet, so the key goes to the default target.
  Type(u"\r");
  EXPECT_EQ(TakeLog(), "b.key9 ");

  focus.SetFocus(first->GetView());
  Key(efi::kScanDown);
  Wheel(-1);
  Wheel(1);
  // The down key and a wheel step of -1 both become message 9009 for the box around the probe; a
  // step of 1 becomes 9008.
  EXPECT_EQ(TakeLog(), "box.9009 box.9009 box.9008 ");
  Type(u"\t", efi::kLeftShift);
  EXPECT_EQ(TakeLog(), "a.key8 box.key8 ");
  // Keys now pass over the focused probe to the default target, and box still hears them
  // afterwards.
  first->GetView()->SetForwardKeys(true);
  Type(u"\r");
  EXPECT_EQ(TakeLog(), "b.key9 box.key9 ");
}

TEST_F(InputTest, KeysTypedAheadAndBareModifiersAreDropped) {
  focus.SetFocus(first->GetView());
  // Up is already waiting when Down arrives. The pass handles the first key and drops the one
  // behind it, so only 9008 is logged.
  firmware.keyboard.PushKey(efi::kScanUp);
  Key(efi::kScanDown);
  // Carries a toggle state but neither a character nor a scan code.
  firmware.keyboard.Push({.toggle_state = efi::kKeyStateExposed});
  Paint();
  EXPECT_EQ(TakeLog(), "box.9008 ");
}

TEST_F(InputTest, WithoutTheKeyCodeProtocolTypedAheadKeysWaitTheirTurn) {
  ASSERT_EQ(BootServices().UninstallProtocolInterface(SystemTable().console_in_handle,
                                                      &KeyCodeInputProtocol::kGuid,
                                                      &firmware.keyboard.key_code),
            Status::Success);
  // The fixture's box and probes belong to the run before the restart, so the test makes its own
  // on the new page.
  Restart();
  auto* container = Create<Probe>(page, "box", log);
  auto* probe = Create<Probe>(container->ContentView(), "a", log);
  Place(probe->GetView(), Rect::FromSize(0, 0, 200, 50));
  probe->SetFocusable(true);
  probe->RegisterFocus();
  CFocusManager::GetInstance().SetFocus(probe->GetView());
  EXPECT_FALSE(runtime->input.HasKeyCodeProtocol());

  firmware.keyboard.PushKey(efi::kScanUp);
  firmware.keyboard.PushKey(efi::kScanDown);
  // One pass takes one key and leaves the other in the firmware's queue.
  runtime->input.RunPass();
  EXPECT_EQ(TakeLog(), "box.9008 ");
  EXPECT_FALSE(firmware.keyboard.Empty());
  Paint();
  EXPECT_EQ(TakeLog(), "box.9009 ");
}

TEST_F(InputTest, FocusOrderSkipsDisabledControlsAndCanBeEdited) {
  CView* a = first->GetView();
  CView* b = second->GetView();
  AddProbe("disabled", 150, ControlState::Disabled);
  AddProbe("hidden", 200, ControlState::Hidden);
  CView* c = AddProbe("c", 250)->GetView();
  EXPECT_EQ(FocusOrder(), (std::vector{a, b, c}));

  std::vector<CView*> rows;
  for (int i = 0; i < 25; ++i) rows.push_back(AddView(page, {}));
  focus.InsertAfter(a, rows);
  std::ranges::reverse(rows);
  // The rows keep the places that they hold together, behind a and before b, and only change their
  // order among themselves.
  focus.Reorder(rows);
  std::vector expected{a, b, c};
  expected.insert(expected.begin() + 1, rows.begin(), rows.end());
  EXPECT_EQ(FocusOrder(), expected);

  focus.SetFocus(rows[3]);
  // The focused row is among those removed, which leaves nothing focused.
  focus.RemoveViews(a, rows);
  EXPECT_EQ(Focused(), nullptr);
  // Listed with false, a is passed over and the focus goes to b.
  focus.AddView(a, false);
  focus.EnsureFocus();
  EXPECT_EQ(Focused(), b);
}

TEST_F(InputTest, BlurThatRefillsTheListRunsOnceAndLeavesOneViewFocused) {
  Probe* third = AddProbe("c", 200);
  for (Probe* refocused : {first, third}) {
    // Without this, the action of the previous round could run while the focus is being set up.
    first->actions.clear();
    focus.SetFocus(first->GetView());
    // Runs while the change of focus to b is still under way, and empties the very list that the
    // change works on.
    first->actions["blur"] = [&] {
      focus.Clear();
      for (Probe* probe : {first, second, third}) probe->RegisterFocus();
      focus.SetFocus(refocused->GetView());
    };
    log.clear();
    focus.SetFocus(second->GetView());
    // If a takes the focus back, the change to b is given up. If c takes it, the change goes on,
    // so c gains the focus and loses it to b at once.
    EXPECT_EQ(log, refocused == first ? "a.blur " : "a.blur c.blur ");
    EXPECT_EQ(Focused(), (refocused == first ? first : second)->GetView());
    for (const Probe* probe : {first, second, third})
      EXPECT_EQ(probe->IsFocused(), probe->GetView() == Focused());
  }
}

TEST_F(InputTest, EndOfAnInnerModalLoopEndsTheOuterOne) {
  CInputManager& input = runtime->input;
  focus.SetFocus(first->GetView());
  // Enter opens a second loop from inside the first one's key handler, and Escape then ends both
  // through the one shared flag.
  first->actions["key9"] = [&] { input.RunModalLoop(); };
  first->actions["key13"] = [&] { input.modal_exit = true; };
  firmware.script.Type(u"\r").Key(efi::kScanEsc);
  input.RunModalLoop();
  // Enter reaches box last, because its way up from a goes on only after the inner loop has
  // returned.
  EXPECT_EQ(TakeLog(), "a.key9 a.key13 box.key13 box.key9 ");

  page->SetBackgroundColor(kWhite);
  // The loop returns by itself after one pass, which is enough to paint the new background.
  input.modal_loop_single_pass = true;
  input.RunModalLoop();
  EXPECT_EQ(PixelAt(900, 700), kWhite);
}

}  // namespace
