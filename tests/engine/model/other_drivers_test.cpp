// Form sets of other drivers: their callbacks, their storage, and their coming and going.
#include <algorithm>
#include <utility>

#include "engine/base/defaults.h"
#include "engine/base/engine_state.h"
#include "engine/base/password_encoding.h"
#include "engine/base/save.h"
#include "engine/model/callbacks.h"
#include "engine/model/conditions.h"
#include "engine/model/form_browser.h"
#include "engine/model/model_build.h"
#include "engine/model/option_lists.h"
#include "engine/model/package_queue.h"
#include "engine/security/question_password.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/page_values.h"
#include "platform/base/events.h"
#include "platform/base/scope.h"
#include "platform/base/text.h"
#include "tests/engine/fake_upper_layers.h"
#include "tests/engine/model/fake_front_end_pages.h"
#include "tests/fixtures/engine/model_fixture.h"

using efi::BrowserAction;

namespace {

using Actions = std::vector<BrowserAction>;
using Call = FakeFormDriver::Call;
using Log = std::vector<std::string>;
constexpr uint8_t kCallback = ifr::question::kCallback;
// Question ids, from 1 up. The constructor's form set has the first three; kExtra is for tests
// that add a question of their own.
enum : uint16_t { kLevel = 1, kScratch, kButton, kExtra };

class OtherDriversTest : public ModelTest {
 protected:
  // The driver's three stored bytes give kLevel the value 1, so a 9 would mean that its default
  // was used. kScratch has no store, so it starts at its default of 5 and its value lives only in
  // setup.
  OtherDriversTest() {
    driver.stores[u"Config"] = {1, 2, 3};
    forms.VarStore(1, "Config", 3)
        .Form(1, u"Main")
        .Numeric({.id = kLevel, .flags = kCallback})
        .Default(9)
        .Numeric({.id = kScratch, .store = FormBuilder::kNoStore, .offset = 0xFFFF})
        .Default(5)
        .Action({.id = kButton, .flags = kCallback});
  }

  void InstallAndEnterSetup() {
    driver.Install(forms);
    EnterSetup();
  }

  static Status BrowserCallback(bool retrieve, std::u16string& text, const Guid* guid = nullptr,
                                const char16_t* name = nullptr) {
    // The protocol counts bytes, not characters.
    size_t size = text.size() * sizeof(char16_t);
    const Status status =
        FormBrowser().BrowserCallback(&FormBrowser(), &size, text.data(), retrieve, guid, name);
    // Also done when the call fails, so a BufferTooSmall answer leaves the text at the size that
    // the next call needs.
    if (retrieve) text.resize(size / sizeof(char16_t));
    return status;
  }

  static Status SendForm(efi::HiiHandle handle, efi::BrowserActionRequest* request = nullptr) {
    return FormBrowser().SendForm(&FormBrowser(), &handle, 1, nullptr, 0, nullptr, request);
  }

  // Counts only pages with a driver behind them, which leaves out page 0 and pages whose form set
  // is gone.
  static size_t InstalledPages() {
    return std::ranges::count_if(Model().pages, [](const PageRecord& page) { return page.handle; });
  }
  uint8_t DynamicPageCount() const { return Stored(VariableIndex::DynamicPageCount).at(0); }

  FormBuilder forms{kTestFormSet, u"Test"};
};

TEST_F(OtherDriversTest, TheDriverDecidesOnAChangeWhileTheCacheHoldsTheOldValue) {
  InstallAndEnterSetup();
  // Success and Unsupported both keep the driver's value of 8 and lead to a Changed call. NotFound
  // keeps the 8 as well but ends there. AccessDenied is the refusal: the old value of 1 stays.
  const struct {
    Status answer;
    uint64_t stored;
    Actions actions;
  } cases[] = {
      {Status::Success, 8, {BrowserAction::Changing, BrowserAction::Changed}},
      {Status::Unsupported, 8, {BrowserAction::Changing, BrowserAction::Changed}},
      {Status::NotFound, 8, {BrowserAction::Changing}},
      {Status::AccessDenied, 1, {BrowserAction::Changing}},
  };
  for (const auto& expected : cases) {
    SetControlNumber(Question(kLevel), 1);
    driver.calls.clear();
    driver.on_callback = [&](Call& call) {
      // The Changed call comes after the decision, so its error must not turn the change into a
      // refusal.
      if (call.action != BrowserAction::Changing) return Status::DeviceError;
      EXPECT_EQ(call.value, 7u);
      // The driver is asked about 7 while a read from the cache still gives 1.
      EXPECT_EQ(ValueOf(kLevel), 1u);
      call.value = 8;
      return expected.answer;
    };
    EXPECT_EQ(IsRefusal(Change(kLevel, 7)), expected.stored == 1);
    EXPECT_EQ(ValueOf(kLevel), expected.stored);
    EXPECT_EQ(driver.Actions(), expected.actions);
  }
}

TEST_F(OtherDriversTest, ADiscardRequestOutranksTheReturnedValue) {
  InstallAndEnterSetup();
  FakeFrontEndPages front_end;
  front_end.on_request = [](BrowserActionRequest) {
    // Acts as the front end does on a discard: it marks the values as discarded and restores them
    // while the change is still being handled. The 7 from the callback must not be written over
    // the restored 1 afterwards.
    Callbacks().values_discarded = true;
    DiscardPageValues(1);
  };
  driver.on_callback = [](Call& call) {
    call.request = BrowserActionRequest::FormDiscard;
    return Status::Success;
  };
  Change(kLevel, 7);
  EXPECT_EQ(ValueOf(kLevel), 1u);
}

TEST_F(OtherDriversTest, BrowserCallbackReadsAndWritesTheCallersStore) {
  InstallAndEnterSetup();
  std::u16string text;
  // Outside a callback there is no calling driver whose store could be meant.
  EXPECT_EQ(BrowserCallback(true, text), Status::Unsupported);

  driver.on_callback = [&](Call&) {
    // Sets the third byte, so the store goes from 01 02 03 to 01 02 aa.
    std::u16string update = u"OFFSET=2&WIDTH=1&VALUE=aa";
    EXPECT_EQ(BrowserCallback(false, update), Status::Success);
    // The text is still empty. This call only learns the size, and the wrapper grows the text so
    // that the next one succeeds.
    EXPECT_EQ(BrowserCallback(true, text, &kTestFormSet), Status::BufferTooSmall);
    EXPECT_EQ(BrowserCallback(true, text, &kTestFormSet, u"Config"), Status::Success);
    EXPECT_EQ(BrowserCallback(true, update, &kTestFormSet, u"Other"), Status::NotFound);
    return Status::Success;
  };
  ASSERT_EQ(InvokeActionCallback(Question(kButton)), Status::Success);

  // The value is written as one little-endian number, so the bytes 01 02 aa read as aa0201. Going
  // through c_str() drops a terminator that the reported size may include.
  EXPECT_EQ(std::u16string(text.c_str()), u"OFFSET=0&WIDTH=3&VALUE=aa0201");
  // The update must not reach the engine's own variable, which has offsets 0 to 2 as well.
  EXPECT_EQ(CopyCacheEntry(VariableIndex::Setup), Bytes(450));
}

TEST_F(OtherDriversTest, AButtonRoutesItsConfigurationAndASpecialRowCallsItsDriver) {
  const std::u16string configuration = u"GUID=00&NAME=0041&PATH=00&OFFSET=0&WIDTH=1&VALUE=05";
  forms.Action({.id = kExtra}, configuration);
  InstallAndEnterSetup();
  // Without a configuration string this succeeds and routes nothing.
  EXPECT_EQ(SendActionConfigString(Question(kButton)), Status::Success);
  EXPECT_TRUE(firmware.hii.routed.empty()) << "a button without a configuration";
  driver.route_status = Status::AccessDenied;
  EXPECT_EQ(SendActionConfigString(Question(kExtra)), Status::AccessDenied);
  EXPECT_EQ(firmware.hii.routed, std::vector<std::u16string>{configuration});

  driver.on_callback = [](Call&) { return Status::DeviceError; };
  // The driver's DeviceError is not passed on. The value travels as a 64-bit number in a Changed
  // call.
  EXPECT_EQ(CallQuestionCallback(driver.handle, kExtra, 0x1234), Status::Success);
  ASSERT_EQ(driver.calls.size(), 1u);
  const Call& call = driver.calls[0];
  EXPECT_EQ(std::tuple(call.action, call.question_id, call.type, call.value),
            std::tuple(BrowserAction::Changed, kExtra, ifr::Type::Uint64, uint64_t{0x1234}));
}

TEST_F(OtherDriversTest, ASaveRoutesTheStoreButNoQuestionWithoutStorage) {
  InstallAndEnterSetup();
  EXPECT_EQ(ValueOf(kScratch), 5u);
  Change(kScratch, 6);
  ASSERT_EQ(SaveAllVariables(), SaveOutcome::Saved());

  // The whole store goes out as one request although only kScratch was changed, with the bytes 01
  // 02 03 read as the number 030201.
  ASSERT_EQ(firmware.hii.routed.size(), 1u);
  EXPECT_TRUE(firmware.hii.routed[0].ends_with(u"&OFFSET=0&WIDTH=3&VALUE=030201"));
  // A question without storage must not be written to the start of the engine's variable.
  EXPECT_EQ(Stored(VariableIndex::Setup), Bytes(450));
  EXPECT_EQ(ValueOf(kScratch), 6u);
}

TEST_F(OtherDriversTest, ARefusedRouteFailsTheSaveOnlyWhenItLosesAChange) {
  InstallAndEnterSetup();
  for (const Status refusal : {Status::NotFound, Status::Unsupported}) {
    SCOPED_TRACE("the driver answers " + testing::PrintToString(refusal));
    driver.route_status = refusal;
    // With no change pending a refusal loses nothing, so the save counts as done.
    EXPECT_EQ(SaveAllVariables(), SaveOutcome::Saved());
    Change(kLevel, 7);
    EXPECT_EQ(SaveAllVariables(), SaveOutcome::Failed(refusal));
    EXPECT_EQ(ValueOf(kLevel), 7u) << "the change stays in setup";
    // Back to the stored value, so that the next round begins without a pending change.
    Change(kLevel, 1);
  }

  driver.route_status = Status::Success;
  efi::HiiConfigRouting* const routing = std::exchange(Hii().config_routing, nullptr);
  // Puts the protocol back even when the test leaves early; other tests use it as well.
  const OnScopeExit restore([&] { Hii().config_routing = routing; });
  Change(kLevel, 7);
  EXPECT_EQ(SaveAllVariables(), SaveOutcome::Failed(Status::Unsupported))
      << "nothing reaches the driver";
  // Restored before the driver goes, so the last save succeeds because the form set is gone and
  // not for any reason to do with routing.
  Hii().config_routing = routing;

  // The values of a form set that has gone have nowhere to go.
  driver.Remove();
  EXPECT_EQ(SaveAllVariables(), SaveOutcome::Saved());
}

// A package list may be registered without a driver handle. It is there all the same, so a change
// that cannot reach a driver fails the save until the list is removed.
TEST_F(OtherDriversTest, AFormSetWithoutADriverHandleFailsTheSaveThatLosesItsChange) {
  FormBuilder driverless(kOtherFormSet, u"Driverless");
  driverless.VarStore(1, "Config", 3).Form(1, u"Main").Numeric({.id = kLevel}).Default(9);
  const efi::HiiHandle handle = firmware.hii.Add(driverless.PackageList(), nullptr);
  EnterSetup();
  // Nothing has changed yet, so the unreachable store does not matter.
  EXPECT_EQ(SaveAllVariables(), SaveOutcome::Saved());
  ASSERT_EQ(Change(kLevel, 7), Status::Success);
  EXPECT_EQ(SaveAllVariables(), SaveOutcome::Failed(Status::Unsupported));
  EXPECT_EQ(ValueOf(kLevel), 7u) << "the change stays in setup";
  firmware.hii.Remove(handle);
  EXPECT_EQ(SaveAllVariables(), SaveOutcome::Saved());
}

TEST_F(OtherDriversTest, DefaultsDoNotReplaceValuesThatCouldNotBeRead) {
  driver.stores[u"Config"] = {1};  // Too short for the request.
  InstallAndEnterSetup();
  // The single byte is not taken as a partial answer, so setup shows the default instead of 1.
  EXPECT_EQ(ValueOf(kLevel), 9u);
  EXPECT_EQ(SaveAllVariables(), SaveOutcome::Saved());
  // That default must not be routed, as it would overwrite values of the driver that setup never
  // saw.
  EXPECT_TRUE(firmware.hii.routed.empty());
}

TEST_F(OtherDriversTest, NameValueQuestionsHaveAVariableEach) {
  const std::u16string long_name(50, u'n');
  // Values are hexadecimal text: "5" gives 5, and "0061" is the one character 'a'.
  driver.values = {{u"Speed", u"5"}, {long_name, u"0061"}};
  forms.NameValueStore(2)
      .Numeric({.id = 10, .store = 2, .offset = forms.String(u"Speed"), .width = 2})
      .StringQuestion({.id = 11, .store = 2, .offset = forms.String(long_name)}, 0, 6);
  InstallAndEnterSetup();
  EXPECT_EQ(ValueOf(10), 5u);
  EXPECT_EQ(ValueOf(11), u'a');
  Change(10, 0x1AB);

  const size_t variables = Model().variables.size();
  // The same form set comes back with 0x1AB unsaved. It must find its variables again by name; new
  // ones would raise the count and lose the change.
  driver.Update(forms);
  DrainPackageNotifications();
  EXPECT_EQ(Model().variables.size(), variables);
  ASSERT_EQ(SaveAllVariables(), SaveOutcome::Saved());
  // A two-byte number is written with four digits.
  EXPECT_EQ(driver.values[u"Speed"], u"01AB");
  // The string goes out without the unused rest of its six characters.
  EXPECT_TRUE(firmware.hii.routed.back().ends_with(long_name + u"=0061&"));
}

TEST_F(OtherDriversTest, APasswordIsEncodedOnceAndLeavesNoStringBehind) {
  // Gives the driver's form set the engine's own variable as a store. A password kept there is
  // stored encoded, unlike one in a driver's own store.
  setup_data.Declare(forms, VariableIndex::EngineSetup);
  Store(VariableIndex::EngineSetup, Bytes(kEngineSetupSize));
  forms.Password({.id = 10, .store = 5, .flags = kCallback}, 0, 20);
  InstallAndEnterSetup();
  driver.on_callback = [](Call&) { return Status::Success; };
  // A copy of the record, as the calls below are made with it across several events.
  const ControlRecord password = Question(10);
  const size_t tokens = firmware.hii.StringCount(driver.handle);

  SetPendingStringValue(password, u"secret");
  ASSERT_EQ(InvokeFormCallback(password, FormEvent::Change), Status::Success);
  EXPECT_EQ(driver.calls[0].text, u"secret");
  // The value in the call is a string token. Its text is wiped once the callback returns, so the
  // plain password cannot be read from the string database.
  EXPECT_EQ(firmware.hii.String(driver.handle, driver.calls[0].value), u"");

  InvokeFormCallback(password, FormEvent::Retrieve);
  // 20 characters take 40 bytes. A second encoding during Retrieve would give a different result.
  EXPECT_EQ(GetControlValue(password), EncodePassword(u"secret", 40));
  // The token made for the call is released or used again, so repeated changes do not make the
  // database grow.
  EXPECT_EQ(firmware.hii.StringCount(driver.handle), tokens);
}

TEST_F(OtherDriversTest, ItsOwnPasswordIsKeptAsTypedUnlessItRefuses) {
  forms.EfiVarStore(2, "Secret", 16).Password({.id = 10, .store = 2, .flags = kCallback}, 0, 8);
  InstallAndEnterSetup();
  driver.on_callback = [](Call& call) {
    // The driver sees the plain text and can judge it.
    return call.text == u"weak" ? Status::AccessDenied : Status::Success;
  };
  const ControlRecord password = Question(10);
  EXPECT_FALSE(HasStoredPassword(password));

  EXPECT_EQ(ChangePassword(password, u"Strong"), Status::Success);
  EXPECT_EQ(ChangePassword(password, u"weak"), Status::AccessDenied);
  // The refused "weak" has left the earlier password in place, stored as typed. That is also why
  // the comparison below depends on case.
  EXPECT_EQ(Ucs2FromBytes(GetControlValue(password).value()), u"Strong");
  EXPECT_TRUE(IsCurrentPassword(password, u"Strong"));
  EXPECT_FALSE(IsCurrentPassword(password, u"STRONG"));
}

TEST_F(OtherDriversTest, AWideOrderedListGetsAValueAreaOfItsOwnSize) {
  forms.EfiVarStore(2, "Order", 32)
      .OrderedList({.id = 10, .store = 2, .width = 8, .flags = kCallback},
                   {{u"A", 1}, {u"B", 2}, {u"C", 3}, {u"D", 4}});
  InstallAndEnterSetup();
  // Four values of 8 bytes make 32, more than the 22 bytes of the largest member in the standard
  // value union, so the callback needs a buffer of the list's own size.
  const Bytes order = ToVector(ElementBytes(std::array<uint64_t, 4>{4, 3, 2, 1}));
  // Must come before the new order is set, or the old one would be lost.
  SaveOldQuestionValue(Question(10));
  SetControlValue(Question(10), order);
  InvokeFormCallback(Question(10), FormEvent::Change);

  EXPECT_EQ(driver.calls[0].type, ifr::Type::Buffer);
  EXPECT_EQ(GetControlValue(Question(10)), order);
}

TEST_F(OtherDriversTest, TheNewestNotificationDecides) {
  EnterSetup();
  // Installed and removed before the queue is drained: the removal decides, and only page 0 is
  // left.
  driver.Install(forms);
  driver.Remove();
  EXPECT_TRUE(DrainPackageNotifications());
  EXPECT_EQ(Model().pages.size(), 1u);

  driver.Install(forms);
  // Adds the question to the shared builder, so the update carries it and the install before it
  // does not. Both notifications are waiting when the drain runs, and the form set must still get
  // just one page.
  driver.Update(forms.Numeric({.id = kExtra, .offset = 2}).Default(77));
  DrainPackageNotifications();
  EXPECT_EQ(InstalledPages(), 1u);
  EXPECT_EQ(DynamicPageCount(), 1);
  EXPECT_EQ(ValueOf(kExtra), 3u) << "its stored value, not its default";
  EXPECT_EQ(ValueOf(kScratch), 5u);
  EXPECT_EQ(GetControlNumber(Question(kExtra), ValueSource::OptimizedDefaults), 77u);
  // The drain before has emptied the queue, so there is nothing to do.
  EXPECT_FALSE(DrainPackageNotifications());
}

TEST_F(OtherDriversTest, AnUpdateKeepsPageNumbersAndUnsavedChanges) {
  InstallAndEnterSetup();
  FakeFrontEndPages front_end;
  front_end.current_page = 1;
  Change(kScratch, 6);
  driver.on_callback = [&](Call& call) {
    // The form set is replaced from inside its own callback, the worst moment for rebuilding its
    // pages.
    if (call.action == BrowserAction::Changed)
      driver.Update(forms.Numeric({.id = kExtra, .store = 0}).Default(77).Form(2, u"New"));
    // While a callback runs, a drain does nothing, because the change in progress still uses the
    // old controls. The update waits for the drain after Change.
    EXPECT_FALSE(DrainPackageNotifications());
    return Status::Success;
  };
  Change(kLevel, 7);
  DrainPackageNotifications();

  // The old page is retired before the new rows are built. The form keeps page 1, the added form
  // becomes page 2, and the user returns to where they were.
  EXPECT_EQ(front_end.log, Log({"retire 1", "rebind", "build 1", "build 2", "goto 1"}));
  // 7 was just accepted and 6 was never saved, and both survive. kExtra is new and has no store,
  // so it starts at its default.
  EXPECT_EQ(std::tuple(ValueOf(kLevel), ValueOf(kScratch), ValueOf(kExtra)), std::tuple(7, 6, 77));
  EXPECT_EQ(DynamicPageCount(), 1);
}

TEST_F(OtherDriversTest, ControlsOfARemovedFormSetAreHarmless) {
  FakeFormDriver skipped;
  const FormBuilder other_class(kOtherFormSet, u"Skipped", kOtherFormSet);
  skipped.Install(other_class);
  InstallAndEnterSetup();
  // An update of a form set that was skipped must not bring it in or raise the count.
  skipped.Update(other_class);
  DrainPackageNotifications();
  EXPECT_EQ(DynamicPageCount(), 1);

  FakeFrontEndPages front_end;
  front_end.current_page = 1;
  // The page to go to when the one on screen disappears; the last entry of the log shows it.
  Model().attach_parent_page = 4;
  // A copy, since the model's own record goes with the form set. It stands for a control that
  // someone still holds after the removal.
  const ControlRecord level = Question(kLevel);
  Change(kLevel, 7);
  driver.Remove();
  DrainPackageNotifications();
  driver.calls.clear();

  EXPECT_EQ(front_end.log, Log({"retire 1", "rebind", "goto 4"}));
  EXPECT_EQ(DynamicPageCount(), 0);
  EXPECT_EQ(EvaluateControlConditions(level), ConditionResult::Suppressed);
  EXPECT_TRUE(IsRefusal(InvokeFormCallback(level, FormEvent::Change)));
  // Neither loading defaults nor saving may call the driver that has gone, as the empty call list
  // shows.
  LoadDefaultValues(Values().optimized_defaults);
  EXPECT_EQ(SaveAllVariables(), SaveOutcome::Saved());
  EXPECT_TRUE(driver.calls.empty());

  const size_t variables = Model().variables.size();
  driver.Install(forms);
  DrainPackageNotifications();
  // Read anew from the driver's store: the unsaved 7 went with the form set.
  EXPECT_EQ(ValueOf(kLevel), 1u);
  EXPECT_EQ(Model().pages.size(), 2u);
  // The returning form set takes up its old variable, so coming and going does not use up the
  // limited number of them.
  EXPECT_EQ(Model().variables.size(), variables);
}

TEST_F(OtherDriversTest, ARefreshGroupIsServedByTheDrain) {
  forms.Numeric({.id = kExtra, .offset = 2}).Inside(Opcode(ifr::Op::RefreshId, kOtherFormSet));
  // Counted before the model exists, so the last check can tell whether freeing the model closes
  // the event of the refresh group.
  const size_t events = firmware.events.OpenCount();
  InstallAndEnterSetup();
  driver.stores[u"Config"][2] = 40;
  SignalEventGroup(kOtherFormSet);

  // The signal only marks the question for refreshing. The value is read again by the drain, not
  // inside the event.
  EXPECT_EQ(ValueOf(kExtra), 3u);
  EXPECT_TRUE(DrainPackageNotifications());
  EXPECT_EQ(ValueOf(kExtra), 40u);
  FreeSetupModel();
  EXPECT_EQ(firmware.events.OpenCount(), events);
}

TEST_F(OtherDriversTest, SendFormShowsOnlyItsOwnFormSetsAndDoesNotNest) {
  FakeFormDriver other;
  const FormBuilder other_forms = FormBuilder(kOtherFormSet, u"Other").Form(1, u"Other");
  other.Install(other_forms);
  driver.Install(forms);
  // No earlier EnterSetup has unpacked the image here, and SendForm needs it.
  ASSERT_EQ(UnpackSetupDataHeader(setup_data.Build()), Status::Success);
  // The engine's own package list holds no form set to show.
  EXPECT_EQ(SendForm(Engine().engine_hii_handle), Status::NotFound);

  // Runs in place of the setup screens while SendForm waits, so the checks inside see the model as
  // SendForm has limited it.
  UpperLayers().on_setup = [&] {
    ScopedValue running(Engine().setup_running, true);
    EnterSetup();
    // The other driver's update reaches the drain, but its form set must stay out while another
    // one is shown by itself.
    other.Update(other_forms);
    DrainPackageNotifications();
    EXPECT_EQ(InstalledPages(), 1u);
    EXPECT_EQ(GetPageRecord(1)->flags, 0u) << "so it gets a tab";
    // A second call from inside the first is refused, which also puts up the message box checked
    // below.
    EXPECT_EQ(SendForm(driver.handle), Status::Unsupported);
    Model().reset_requested = true;
    return Status::Success;
  };
  auto request = efi::BrowserActionRequest::None;
  EXPECT_EQ(SendForm(driver.handle, &request), Status::Success);

  // The reset asked for inside setup is handed to the caller as the result of the call.
  EXPECT_EQ(request, efi::BrowserActionRequest::Reset);
  EXPECT_EQ(UpperLayers().setup_runs, 1);
  EXPECT_EQ(UpperLayers().boxes.at(0).title, u"SendForm Unsupported");
  // The restriction to one form set must end with the call, or the next normal setup would show
  // only that one.
  EXPECT_FALSE(Model().send_form);
}

}  // namespace
