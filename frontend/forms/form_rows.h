// Turns a form of the setup model into the items of a form page.
#pragma once

#include "frontend/items/page_item.h"

// The layout groups of a form page that are not RowLayout's; QuestionRowLayouts has both.
enum class FormLayout : uint32_t {
  Page = 0x300,
  Background,
  RowList,
  SubtitleRow,
  BackArrow,
  BackButton,
  LinkArrow,
  Separator,
  LiveChannelA,  // And the three after it.
  LiveChannelB,
  LiveChannelC,
  LiveChannelD,
  LiveReading,
};

// False for the controls that only the engine looks at.
bool HasRow(const ControlRecord& control);

// A background and a list with a row for each statement and question, with their layout applied.
// The favourites form gets the rows of the favourite questions instead.
Ref<PageItem> BuildFormPage(const PageRecord& page);

// Puts the row with the back button at the top of a sub-form; a top-level form gets none. Another
// driver's form learns its parent only when a link to it is built, so call this just before the
// page is first shown.
void AddSubmenuHeader(PageItem& form_page);
