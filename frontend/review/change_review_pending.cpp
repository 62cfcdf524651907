// Stands in until this module is written.
#include "frontend/review/change_review.h"

void ShowChangeReview() {}
