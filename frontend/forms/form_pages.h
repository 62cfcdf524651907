// The pages that show the forms inside Advanced Mode, and the moves between them. A form page gets
// its widgets, and its place in the frame, when it is first shown.
#pragma once

#include <cstdint>

#include "frontend/items/item_actions.h"
#include "frontend/items/page_item.h"

// Builds the form pages that are still missing for the pages in [first, end).
void BuildFormRows(uint16_t first, uint16_t end);
PageItem* FindFormPage(uint16_t page_number);
// By the id of a form of the main form set.
PageItem* FindFormPageByKey(uint16_t form_id);
// Destroys the form page of a page whose form set is being removed.
void RetireFormPage(uint16_t page_number);
void DestroyFormPages();

// The same for a tab: the form slides in, unless page animation is off or it is on show already.
void SlideToForm(uint16_t page_number);
// Shows the question's form under its own tab, with the focus on the question.
void GotoQuestion(const ControlRecord& question);
// The handler of a sub-form's back button.
void GotoParentForm(ItemRecord& back_button);

// Focuses the question of the form on show that last had the focus, or else its first row.
void FocusRememberedQuestion();

// Focuses a view of the form on show and scrolls it into sight.
void FocusInForm(CView& view);
