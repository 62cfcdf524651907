#include "engine/model/callbacks.h"

#include <algorithm>
#include <utility>

#include "engine/base/model.h"
#include "engine/base/password_encoding.h"
#include "engine/base/storage.h"
#include "engine/base/value_cache.h"
#include "engine/model/front_end_pages.h"
#include "engine/model/hii_packages.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/string_tokens.h"
#include "platform/base/scope.h"
#include "platform/base/text.h"

using efi::BrowserAction;
using ifr::Op;
using ifr::Type;

namespace {

std::optional<BrowserAction> ActionOf(FormEvent event) {
  switch (event) {
    case FormEvent::Change:
      return BrowserAction::Changing;
    case FormEvent::Retrieve:
      return BrowserAction::Retrieve;
    case FormEvent::FormOpen:
      return BrowserAction::FormOpen;
    case FormEvent::FormClose:
      return BrowserAction::FormClose;
    case FormEvent::DefaultStandard:
      return BrowserAction::DefaultStandard;
    case FormEvent::DefaultManufacturing:
      return BrowserAction::DefaultManufacturing;
  }
  return std::nullopt;
}

Type ValueTypeOf(IfrOpcode question) {
  switch (question.Code()) {
    case Op::OneOf:
    case Op::Numeric:
      return static_cast<Type>(question.U8(ifr::numeric::kFlags) & ifr::numeric::kSizeMask);
    case Op::Checkbox:
      return Type::Boolean;
    case Op::Date:
      return Type::Date;
    case Op::Time:
      return Type::Time;
    case Op::OrderedList:
      return Type::Buffer;
    case Op::Password:
    case Op::String:
      return Type::String;
    case Op::Ref:
      return Type::Ref;
    default:
      return Type::Other;
  }
}

void ForgetPendingString() {
  auto& pending = Callbacks().pending_string;
  if (pending) WipeAndFreeString(*pending);
  pending.reset();
}

void ForgetChange() {
  Wipe(Callbacks().old_value);
  Callbacks().old_value.clear();
  ForgetPendingString();
}

// The calls into a driver that concern one question, all with the same value.
class QuestionCall {
 public:
  // The control is copied: an action request may destroy the row that the caller's copy is in.
  QuestionCall(const ControlRecord& control, Type type)
      : control_(control),
        type_(type),
        value_(std::max<size_t>(ifr::kValueSize, control.value_width)) {}
  ~QuestionCall() { Wipe(value_); }

  void SetToken(uint16_t token) { StoreAt(value_, 0, token); }

  // Takes the question's value, and then gives the cache the old one back.
  Status LoadValue() {
    const CallbackState& state = Callbacks();
    has_new_text_ = type_ == Type::String && state.pending_string;
    if (has_new_text_) {
      SetText(*state.pending_string);
    } else if (!LoadCachedValue()) {
      return Status::InvalidParameter;
    }
    if (!state.old_value.empty()) SetControlValue(control_, state.old_value);
    return text_ && text_->Token() == kNoToken ? Status::OutOfResources : Status::Success;
  }

  Status Send(BrowserAction action) {
    efi::HiiConfigAccess* driver = GetConfigAccess(control_.Owner());
    // A change that nobody could be asked about counts as refused.
    if (!driver) return action == BrowserAction::Changing ? Status::NotReady : Status::Unsupported;

    ScopedValue not_discarded(Callbacks().values_discarded, false);
    auto request = BrowserActionRequest::None;
    Status status;
    {
      const auto variable =
          control_.value_width ? std::optional(control_.variable_index) : std::nullopt;
      DriverCall call(control_.Owner(), variable);
      status = driver->Callback(driver, action, control_.question_id, static_cast<uint8_t>(type_),
                                value_.data(), &request);
    }
    if (IsError(status)) return status;
    if (request == BrowserActionRequest::None || !Model().front_end) return Status::Success;
    status = Model().front_end->HandleBrowserActionRequest(request);
    discarded_ = Callbacks().values_discarded;
    return status;
  }

  void StoreValue() {
    if (discarded_) return;
    if (type_ != Type::String) {
      SetControlValue(control_, value_);
      return;
    }
    // What the cache holds of an engine password is encoded already.
    const bool encode = control_.opcode.Is(Op::Password) && IsPasswordQuestion(control_);
    if (encode && !has_new_text_) return;
    auto text = GetHiiString(control_.Owner(), *LoadAt<uint16_t>(value_, 0));
    if (!text) return;
    if (encode) {
      SetControlValue(control_, EncodePassword(*text, control_.value_width));
    } else {
      SetControlValue(control_, ElementBytes(*text));
    }
    WipeAndFreeString(*text);
  }

  bool IsLink() const { return type_ == Type::Ref; }

 private:
  void SetText(std::u16string_view text) {
    SetToken(text_.emplace(control_.Owner(), text).Token());
  }

  bool LoadCachedValue() {
    auto bytes = GetControlValue(control_);
    if (!bytes) return false;
    if (type_ == Type::String) {
      std::u16string text = Ucs2FromBytes(*bytes);
      SetText(text);
      WipeAndFreeString(text);
    } else {
      CopyPadded(value_, *bytes);
    }
    Wipe(*bytes);
    return true;
  }

  const ControlRecord control_;
  const Type type_;
  Bytes value_;
  std::optional<TemporaryString> text_;
  bool has_new_text_ = false;
  bool discarded_ = false;
};

}  // namespace

CallbackState& Callbacks() {
  static CallbackState state;
  return state;
}

bool InCallback() {
  return Callbacks().in_form_callback || !Callbacks().contexts.empty();
}

DriverCall::DriverCall(efi::HiiHandle handle, std::optional<uint32_t> variable_index) {
  Callbacks().contexts.push_back({handle, variable_index});
}

DriverCall::~DriverCall() {
  Callbacks().contexts.pop_back();
}

void SaveOldQuestionValue(const ControlRecord& control) {
  Bytes& old_value = Callbacks().old_value;
  Wipe(old_value);
  old_value.clear();
  if (control.IsInteractive())
    old_value = GetControlValue(control).value_or(Bytes(control.value_width));
}

void SetPendingStringValue(const ControlRecord& control, std::u16string_view text) {
  ForgetPendingString();
  if (control.IsInteractive())
    Callbacks().pending_string.emplace(text.substr(0, control.value_width / sizeof(char16_t)));
}

Status InvokeFormCallback(const ControlRecord& control, FormEvent event) {
  OnScopeExit forget(ForgetChange);
  const auto action = ActionOf(event);
  if (!action) return Status::Unsupported;
  if (control.handle == kEnginePackage) return Status::Success;

  const bool form_open = event == FormEvent::FormOpen;
  const bool has_value = !form_open && control.value_width > 0;
  QuestionCall call(control, form_open ? Type::Undefined : ValueTypeOf(control.opcode));
  if (has_value) {
    if (const Status status = call.LoadValue(); IsError(status)) return status;
  } else if (!form_open && control.opcode.Is(Op::Action)) {
    call.SetToken(control.opcode.U16(ifr::action::kConfigToken));
  }
  // The callbacks that an action request leads to are about other questions.
  ForgetChange();

  Status status = call.Send(*action);
  // A driver that only acts on CHANGED does not support CHANGING, which is no refusal.
  if (event == FormEvent::Change && status == Status::Unsupported) status = Status::Success;
  if (has_value && (status == Status::Success || status == Status::NotFound)) call.StoreValue();
  if (event == FormEvent::Change && status == Status::Success && !call.IsLink())
    call.Send(BrowserAction::Changed);
  return status;
}

bool IsRefusal(Status status) {
  return IsError(status) && status != Status::NotFound && status != Status::Unsupported;
}

void InvokeAllFormCallbacks(FormEvent event) {
  ScopedValue round(Callbacks().in_form_callback, true);
  ForgetChange();
  ForEachControl([&](const ControlRecord& control) {
    if (control.IsInteractive()) InvokeFormCallback(control, event);
  });
}

Status InvokeActionCallback(const ControlRecord& control) {
  QuestionCall call(control, Type::Other);
  call.SetToken(control.opcode.U16(ifr::statement::kPrompt));
  return call.Send(BrowserAction::Changing);
}

Status CallQuestionCallback(efi::HiiHandle handle, uint16_t question_id, uint64_t value) {
  efi::HiiConfigAccess* driver = GetConfigAccess(handle);
  if (!driver) return Status::Unsupported;
  Bytes area(ifr::kValueSize);
  StoreAt(area, 0, value);
  auto request = BrowserActionRequest::None;
  DriverCall call(handle);
  driver->Callback(driver, BrowserAction::Changed, question_id, static_cast<uint8_t>(Type::Uint64),
                   area.data(), &request);
  return Status::Success;
}

Status SendActionConfigString(const ControlRecord& control) {
  if (!control.opcode || !control.IsLive()) return Status::Unsupported;
  if (!control.opcode.Is(Op::Action)) return Status::Success;
  const uint16_t token = control.opcode.U16(ifr::action::kConfigToken);
  if (token == 0 || token == kNoToken) return Status::Success;
  const std::u16string configuration = GetHiiString(control.Owner(), token).value_or(u"");
  return configuration.empty() ? Status::Success : RouteConfig(control.Owner(), configuration);
}

bool IsPasswordQuestion(const ControlRecord& control) {
  return control.variable_index == VariableIndex::EngineSetup ||
         control.variable_index == VariableIndex::DriveSecurity;
}
