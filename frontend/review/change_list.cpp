/*
 * Turns the difference between two sets of values into text. For each control on a listed page,
 * the value at setup entry and the present one are read as bytes, then both are put into words by
 * the question's type and joined into one line. The prompt, value and visibility helpers also
 * serve the settings export, so a change to them changes both texts.
 */
#include "frontend/review/change_list.h"

#include <algorithm>

#include "engine/base/model.h"
#include "engine/base/value_cache.h"
#include "engine/model/conditions.h"
#include "engine/strings/hii_strings.h"
#include "frontend/items/item_content.h"
#include "frontend/items/number_style.h"
#include "frontend/items/page_lookup.h"
#include "frontend/items/question_rows.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace {

constexpr size_t kLongestLine = 99;

// The board's second form set. The changes of any other are saved, but not listed.
constexpr Guid kCompanionFormSetGuid = "B04535E3-3004-4946-9EB7-149428983053"_guid;
// The one form that is listed although it is attached under another.
constexpr uint16_t kListedAttachedForm = 0x7000;
constexpr uint16_t kUnlistedForms[] = {
    FormId::SmallText, FormId::Hidden,   FormId::Private1, FormId::Private2, FormId::Private3,
    FormId::Private4,  FormId::Private5, FormId::Private6, FormId::Private7, FormId::TreeOnly};

// Form 0 and the unlisted forms are refused first, whatever their form set. An attached form is
// refused too, save 0x7000, which must still pass the form set test at the end.
bool IsListed(const PageRecord& page) {
  if (page.form_id == 0 || std::ranges::count(kUnlistedForms, page.form_id)) return false;
  if (page.Has(PageRecord::kAttached) && page.form_id != kListedAttachedForm) return false;
  return IsSetupPage(page) || GetFormSetGuid(page) == kCompanionFormSetGuid;
}

// Empty when it cannot be read.
Bytes ValueAtEntry(const ControlRecord& control) {
  Bytes value(control.value_width);
  const Status status = ReadCacheBytes(Values().setup_entry_values, control.variable_index,
                                       control.value_offset, value);
  return IsError(status) ? Bytes() : value;
}

// A value that is none of the options reads as the first.
size_t FindOptionIndex(const QuestionOptions& list, ByteView value) {
  // With option values 1, 2 and 5, a value of 5 gives index 2, while 3 or an empty value gives 0.
  // The index is usable only if the list has options, which the caller checks first.
  const auto found = std::ranges::find(list.options, LoadUnsigned(value), &QuestionOption::value);
  return value.empty() || found == list.options.end() ? 0 : found - list.options.begin();
}

std::u16string OptionText(const ControlRecord& control, ByteView value) {
  const QuestionOptions list = GetOptionList(control);
  if (list.options.empty()) return {};
  return GetHiiString(list.handle, list.options[FindOptionIndex(list, value)].token).value_or(u"");
}

std::u16string FormatLogNumber(const ControlRecord& control, ByteView value) {
  const NumberStyle style = NumberStyleOf(control);
  // Hexadecimal gets no prefix: 16 reads as "10". A question whose opcode is not Numeric takes
  // this branch whatever its style.
  if (style.display == DisplayFlag::Hexadecimal || !control.opcode.Is(ifr::Op::Numeric)) {
    return Format(u"%x", LoadUnsigned(value));
  }
  return FormatNumber(WidenNumber(LoadUnsigned(value), style.value_type), style.value_type,
                      style.display);
}

std::optional<std::u16string> DescribeChange(const ControlRecord& control) {
  const Bytes old_value = ValueAtEntry(control);
  const Bytes new_value = GetControlValue(control).value_or(Bytes());
  if (old_value == new_value) return std::nullopt;
  const std::u16string old_text = ValueText(control, old_value);
  const std::u16string new_text = ValueText(control, new_value);
  // Different bytes can read the same: with options 1 and 2, a change from 7 to 1 shows the first
  // option both times, so it gives no line.
  if (old_text == new_text) return std::nullopt;

  return Format(u"%s [%s]->[%s]", TrimmedPrompt(control), old_text, new_text)
      .substr(0, kLongestLine);
}

}  // namespace

bool IsShownValueQuestion(const ControlRecord& control) {
  if (!IsOrdinaryValueQuestion(control)) return false;
  // Greyed out still counts as shown; other condition results hide the question.
  const ConditionResult condition = EvaluateControlConditions(control);
  return condition == ConditionResult::None || condition == ConditionResult::GreyedOut;
}

std::u16string TrimmedPrompt(const ControlRecord& control) {
  std::u16string prompt = StripColorEscapes(QuestionPromptText(control));
  // In a prompt of blanks only, the search returns npos, and as a count that erases the whole
  // string.
  return prompt.erase(0, prompt.find_first_not_of(u' '));
}

std::u16string ValueText(const ControlRecord& control, ByteView value) {
  if (control.type == ControlType::Numeric) return FormatLogNumber(control, value);
  return StripColorEscapes(control.type == ControlType::String ? Ucs2FromBytes(value)
                                                               : OptionText(control, value));
}

std::vector<std::u16string> BuildChangeList() {
  std::vector<std::u16string> lines;
  ForEachControl([&](const ControlRecord& control) {
    if (!IsListed(*GetPageRecord(control.page_number)) || !IsShownValueQuestion(control)) return;
    std::optional<std::u16string> line = DescribeChange(control);
    // Lines are compared after the cut, so two that differ only past character 99 come once, at
    // the place of the first.
    if (line && !std::ranges::count(lines, *line)) lines.push_back(std::move(*line));
  });
  return lines;
}
