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
