#include "frontend/toolbar/language_popup.h"

#include "engine/base/value_cache.h"
#include "engine/strings/languages.h"
#include "frontend/items/pages.h"
#include "frontend/items/value_changes.h"
#include "frontend/toolbar/drop_down.h"
#include "platform/base/text.h"

namespace {

constexpr int kPopupWidth = 250;

void FillLanguageList(ItemRecord& list) {
  const std::string current = AsciiFromBytes(CopyCacheEntry(VariableIndex::Language));
  list.options.clear();
  list.value = 0;
  for (LanguageEntry& language : Languages()) {
    if (language.code == current) list.value = list.options.size();
    list.options.push_back(LanguageName(language));
  }
}

void ChooseLanguage(uint16_t position) {
  SetQuestionValue(VariableIndex::Language, 0, BytesOf(position));
  // Setup speaks the language even when the variable cannot be written.
  SetQuestionValueSilently(VariableIndex::Language, 0, BytesOf(position));
  AdoptChosenLanguage();
  ShowReloadedValues();
}

void OnLanguageSelected(ItemRecord& list, const ItemEvent& event) {
  if (event.Is(ItemEvent::Kind::FillList)) FillLanguageList(list);
  if (event.Is(ItemEvent::Kind::Activate)) ChooseLanguage(static_cast<uint16_t>(event.value));
}

}  // namespace

void ShowLanguagePopup(const PageItem& button) {
  ShowDropDown(button, kPopupWidth, OnLanguageSelected);
}
