// Links that do something instead of, or before, opening a form.
#pragma once

#include <cstdint>

#include "engine/base/value_cache.h"
#include "frontend/items/item_record.h"

// Returns true when that was all there is to do, so that no form is to be opened. It may give
// `control` another destination.
bool ExecuteSpecialControl(ControlRecord& control);

// What a form's owner fills in when its form opens is no change of the session's: for as long as
// this lives, every value that changes becomes the one that the review compares with.
class FormFill {
 public:
  FormFill();
  ~FormFill();
  FormFill(const FormFill&) = delete;
  FormFill& operator=(const FormFill&) = delete;

 private:
  ValueCache before_;
};

// Makes the cached drive-security variable tell of this drive.
void SelectSecuredDrive(uint16_t drive);
