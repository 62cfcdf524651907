#include "textui/controls/digit_input_handlers.h"

#include "textui/controls/date_control.h"
#include "textui/controls/numeric_control.h"
#include "textui/controls/time_control.h"

namespace {

Status ReturnUnsupported(BaseObject&) {
  return Status::Unsupported;
}

Status DateControlDigitAction(BaseObject& control, ActionSource& source) {
  return static_cast<DateControl&>(control).Process(
      source, {.whole_row_is_target = true, .commits_digits = false});
}

Status TimeControlDigitAction(BaseObject& control, ActionSource& source) {
  return static_cast<TimeControl&>(control).Process(source, {.whole_row_is_target = true});
}

}  // namespace

void InstallDateTimeInputHandlers() {
  MethodsOf<DateControl>().draw = ReturnUnsupported;
  MethodsOf<DateControl>().process_action = DateControlDigitAction;
  MethodsOf<TimeControl>().process_action = TimeControlDigitAction;
  MethodsOf<NumericControl>().draw = ReturnUnsupported;
  MethodsOf<NumericControl>().process_action = [](BaseObject& control, ActionSource& source) {
    return static_cast<NumericControl&>(control).NumericControlTickAction(source);
  };
}
