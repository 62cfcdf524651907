/*
 * Walks the controls and copies out those that pass two tests: the question is on a searchable
 * page, and its prompt contains the query. The hits come in the order of the walk.
 */
#include "frontend/search/prompt_search.h"

#include <algorithm>

#include "engine/base/model.h"
#include "engine/strings/hii_strings.h"
#include "frontend/items/page_lookup.h"
#include "frontend/items/question_rows.h"
#include "platform/base/text.h"

namespace {

constexpr uint16_t kUnsearchedForms[] = {
    FormId::SmallText,   FormId::Hidden,       FormId::Private1,     FormId::Private2,
    FormId::Private3,    FormId::Private4,     FormId::Private5,     FormId::Private6,
    FormId::Private7,    FormId::TreeOnly,     FormId::ReviewedOnly, FormId::ReviewedAndExported,
    FormId::Unsearched1, FormId::Unsearched2,  FormId::Unsearched3,  FormId::Unsearched4,
    FormId::Unsearched5, FormId::Unsearched6,  FormId::Unsearched7,  FormId::Unsearched8,
    FormId::Unsearched9, FormId::Unsearched10, FormId::Unsearched11};

bool IsSearched(const ControlRecord& control) {
  const PageRecord& page = *GetPageRecord(control.page_number);
  return IsSetupPage(page) && !std::ranges::count(kUnsearchedForms, page.form_id) &&
         IsOrdinaryValueQuestion(control) && control.prompt_token != kNoToken;
}

bool PromptContains(const ControlRecord& control, std::u16string_view query) {
  // Read in the default language, so a query finds the same questions whichever language is shown.
  std::u16string prompt =
      GetHiiString(control.handle, control.prompt_token, kDefaultLanguage).value_or(u"");
  UpcaseAsciiLetters(prompt);
  // The query is not upcased here, so a lower-case ASCII letter in it never matches. An empty
  // query would match every prompt; the search page refuses one before it gets this far.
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
