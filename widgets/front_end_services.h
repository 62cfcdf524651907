// Seam: defined by frontend/setup.
// What the widgets need from the front end, which defines these functions.
#pragma once

#include <cstdint>
#include <string>

// Shows the one-button "Invalid Input Range" error box, then the current page again with the item
// of this user id focused.
void ReportInvalidInputRange(uint64_t user_id);

// Whether the item of this user id wants the text of its password box when that is committed. The
// others follow the typing key by key. Never asked with a user id that means none.
bool TakesPasswordText(uint64_t user_id);

// Tells the selection state which list row was chosen. While a dialog is open this confirms it and
// ends its modal loop; the answer is then true, and the list does not call its callback.
bool OfferChosenRowToDialog(uint32_t row);

// The on-screen keyboard drew a part of itself before its whole picture: refreshes the first
// top-level image item of the current page.
void RefreshPageBackdrop();

// The texts that widgets show of their own.
enum class WidgetText : uint8_t {
  Sunday,  // The weekdays follow in order, so that a weekday number can be added to it.
  Monday,
  Tuesday,
  Wednesday,
  Thursday,
  Friday,
  Saturday,
  SwitchOn,
  SwitchOff,
  SwitchOnCapitals,
  SwitchOffCapitals,
  PickerSet,
  PickerCancel,
  FanPointTemperature,
  FanPointDuty,
};

// A widget's text in the language that setup shows.
std::u16string TranslatedText(WidgetText text);
