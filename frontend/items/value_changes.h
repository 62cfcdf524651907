// What happens when the user commits a question's value or activates its prompt.
#pragma once

#include "frontend/items/page_item.h"

// `value` is what the item's widget reported; it is empty for a button or a cancelled picker.
void CommitQuestion(PageItem& item, ByteView value);

// After the language variable was set: has setup's texts read in that language. Returns whether it
// is another one than before.
bool AdoptChosenLanguage();
