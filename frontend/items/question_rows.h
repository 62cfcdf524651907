// The rows that show the questions of the setup model. None of the builders applies a layout list.
#pragma once

#include <optional>

#include "frontend/items/page_item.h"
#include "frontend/items/row_layout.h"

// A one-of, check box, number or string that setup does not fill in itself.
bool IsOrdinaryValueQuestion(const ControlRecord& control);

// An item of one of the question types, with a copy of the control.
Ref<PageItem> MakeQuestionItem(ItemType type, const ControlRecord& control, WidgetType widget,
                               LayoutId layout);

// The three parts of a plain row, for pages that put more into it or choose other layouts. The row
// calls ShowItemHelp, and the value has its timed refresh set up.
PageItem& AppendRowItem(PageItem& container, const ControlRecord& control);
PageItem& AppendPromptItem(PageItem& row, const ControlRecord& control);
PageItem& AppendValueItem(PageItem& row, const ControlRecord& control);
PageItem& BuildQuestionRow(PageItem& container, const ControlRecord& control);

// Chooses the widget, value type, data kind and layout of a value item. An item for a control that
// setup cannot edit is left without a widget.
void AssignControlStyle(PageItem& item, const ControlRecord& control);

// Appends a row for each element of a control whose special parameter is kEveryElement.
void BuildControlRows(PageItem& container, const ControlRecord& control);

// Brings the repeated rows of a form page in line with the elements that there are now, and the
// others with the model's controls. Call ProcessItemUpdates afterwards.
void UpdateFormRows(PageItem& form_page);

// The item itself, or the first one below it, that holds a form's rows and is not hidden.
PageItem* FindFormContainer(PageItem& item);

// Marks what differs from the model now: the conditions, the values and, when asked, the prompts.
void ReevaluateRowConditions(PageItem& row, bool prompts);
// The same for every row in the subtree, prompts included.
void ReevaluatePageConditions(PageItem& item);
