// Calling the driver that published a form set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/records.h"

enum class FormEvent : uint16_t {
  Change = 1,  // CHANGING, and CHANGED unless the driver refuses.
  Retrieve = 2,
  FormOpen = 3,
  FormClose = 4,
  DefaultStandard = 0x1000,
  DefaultManufacturing = 0x1001,
};

struct CallbackContext {
  efi::HiiHandle handle;
  std::optional<uint32_t> variable_index;  // Of the question that the call is about.
};

struct CallbackState {
  // One for each call into a driver that has not returned yet, the innermost last.
  std::vector<CallbackContext> contexts;
  // Set for a whole round of callbacks, such as InvokeAllFormCallbacks.
  bool in_form_callback = false;
  // Set it before DiscardPageValues for a driver's request: the value that the driver returned is
  // then not stored.
  bool values_discarded = false;

  Bytes old_value;
  std::optional<std::u16string> pending_string;
};

CallbackState& Callbacks();

// Whether a driver may use BrowserCallback now.
bool InCallback();

// Brackets a call into a form set's driver.
class DriverCall {
 public:
  explicit DriverCall(efi::HiiHandle handle, std::optional<uint32_t> variable_index = {});
  ~DriverCall();
  DriverCall(const DriverCall&) = delete;
  DriverCall& operator=(const DriverCall&) = delete;
};

// A change by the user is: SaveOldQuestionValue, then SetQuestionValue (for a text,
// SetPendingStringValue), then InvokeFormCallback with FormEvent::Change. The driver sees the new
// value while the cache holds the old one. Both do nothing for a control that is not interactive.
void SaveOldQuestionValue(const ControlRecord& control);
void SetPendingStringValue(const ControlRecord& control, std::u16string_view text);

// Stores the value that the driver returns, unless it refuses. An engine password is stored
// encoded, and only when a pending string was given.
Status InvokeFormCallback(const ControlRecord& control, FormEvent event);
// Whether InvokeFormCallback for a change kept the old value.
bool IsRefusal(Status status);

// For every interactive control of every page.
void InvokeAllFormCallbacks(FormEvent event);
// A lone CHANGING with the control's prompt token as its value.
Status InvokeActionCallback(const ControlRecord& control);
// A lone CHANGED with a 64-bit value. What the driver answers is ignored.
Status CallQuestionCallback(efi::HiiHandle handle, uint16_t question_id, uint64_t value);
// Routes the configuration string of an ACTION, if it has one.
Status SendActionConfigString(const ControlRecord& control);

// Whether the question's value is stored in the form that EncodePassword gives.
bool IsPasswordQuestion(const ControlRecord& control);
