#include "frontend/search/prompt_search.h"

#include <algorithm>

#include "engine/base/model.h"
#include "engine/strings/hii_strings.h"
#include "frontend/items/page_lookup.h"
#include "frontend/items/question_rows.h"
#include "platform/base/text.h"

namespace {

constexpr uint16_t kUnsearchedForms[] = {FormId::SmallText,
                                         FormId::Hidden,
                                         10022,
                                         10023,
                                         10024,
                                         10025,
                                         10027,
                                         10028,
                                         10038,
                                         10041,
                                         10049,
                                         10050,
                                         10051,
                                         10052,
                                         10065,
                                         10066,
                                         10068,
                                         10069,
                                         10071,
                                         10077,
                                         10255,
                                         10257,
                                         10271};

bool IsSearched(const ControlRecord& control) {
  const PageRecord& page = *GetPageRecord(control.page_number);
  return IsSetupPage(page) && !std::ranges::count(kUnsearchedForms, page.form_id) &&
         IsOrdinaryValueQuestion(control) && control.prompt_token != kNoToken;
}

bool PromptContains(const ControlRecord& control, std::u16string_view query) {
  std::u16string prompt =
      GetHiiString(control.handle, control.prompt_token, kDefaultLanguage).value_or(u"");
  UpcaseAsciiLetters(prompt);
  return prompt.find(query) != prompt.npos;
}

}  // namespace

std::vector<ControlRecord> SearchPrompts(std::u16string_view query) {
  std::vector<ControlRecord> hits;
  ForEachControl([&](const ControlRecord& control) {
    if (IsSearched(control) && PromptContains(control, query)) hits.push_back(control);
  });
  return hits;
}
