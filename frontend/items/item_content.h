// What an item's widget is given: its value, its range or options, and its state.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "frontend/items/page_item.h"

// Nothing when the item has no content, or it cannot be read.
std::optional<Bytes> GetItemContent(ItemRecord& record);
// Null for an item that needs none.
std::unique_ptr<ControlData> BuildItemControlData(PageItem& item);

ControlState EvaluateItemCondition(const ItemRecord& record);
void LoadQuestionOptions(ItemRecord& record);

// In the current language; empty when there is none.
std::u16string QuestionPromptText(const ControlRecord& control);
std::u16string QuestionHelpText(const ControlRecord& control);
