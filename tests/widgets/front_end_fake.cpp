/*
 * The service functions other than TranslatedText record calls in, or answer from, the one object
 * that FrontEnd() returns; it lives for the whole process, so values carry over from test to test
 * unless something resets them.
 */
#include "tests/widgets/front_end_fake.h"

#include "widgets/front_end_services.h"

FrontEndFake& FrontEnd() {
  static FrontEndFake fake;
  return fake;
}

void ReportInvalidInputRange(uint64_t) {
  ++FrontEnd().range_errors;
  if (FrontEnd().on_range_error) FrontEnd().on_range_error();
}

bool TakesPasswordText(uint64_t) {
  return FrontEnd().takes_password_text;
}

bool OfferChosenRowToDialog(uint32_t row) {
  FrontEnd().chosen_row = row;
  return FrontEnd().dialog_open;
}

void RefreshPageBackdrop() {
  ++FrontEnd().backdrop_refreshes;
}

std::u16string TranslatedText(WidgetText text) {
  // The WidgetText value is the index, so this order must match that enum.
  static constexpr std::u16string_view kEnglish[] = {
      u"Sunday", u"Monday",   u"Tuesday", u"Wednesday",   u"Thursday",
      u"Friday", u"Saturday", u"On",      u"Off",         u"ON",
      u"OFF",    u"Set",      u"Cancel",  u"Temperature", u"Fan Power Duty",
  };
  return std::u16string(kEnglish[static_cast<size_t>(text)]);
}
