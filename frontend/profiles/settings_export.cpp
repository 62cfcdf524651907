/*
 * Builds one text from the model: it walks the controls, keeps the shown questions of the main
 * form set's exported forms, and writes a line for each with the prompt and value helpers of the
 * change list. The time header goes on last, once there is something to export.
 */
#include "frontend/profiles/settings_export.h"

#include <algorithm>

#include "engine/base/model.h"
#include "engine/base/value_cache.h"
#include "frontend/items/page_lookup.h"
#include "frontend/review/change_list.h"
#include "platform/base/calendar.h"
#include "platform/base/format.h"

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr size_t kMaxLineLength = 100;
// ReviewedOnly is in this list but not in the change list's, so changes on such a form can be
// reviewed although its settings are not exported.
constexpr uint16_t kUnexportedForms[] = {
    FormId::SmallText,  FormId::Hidden,   FormId::Private1,     FormId::Private2,
    FormId::Private3,   FormId::Private4, FormId::Private5,     FormId::Private6,
    FormId::Private7,   FormId::TreeOnly, FormId::ReviewedOnly, FormId::Unexported1,
    FormId::Unexported2};

bool IsExported(const PageRecord& page) {
  return GetFormSetGuid(page) == kMainFormSetGuid && !page.Has(PageRecord::kAttached) &&
         page.form_id != 0 && std::ranges::count(kUnexportedForms, page.form_id) == 0;
}

}  // namespace

Bytes ExportSettingsText() {
  std::u16string lines;
  ForEachControl([&](const ControlRecord& control) {
    if (!IsExported(*GetPageRecord(control.page_number)) || !IsShownValueQuestion(control)) return;
    const Bytes value = GetControlValue(control).value_or(Bytes());
    const std::u16string line =
        Format(u"%s [%s]", TrimmedPrompt(control), ValueText(control, value));
    // The cut comes before the line end is added, so a 150-character line still ends properly: 100
    // characters, then CR and LF.
    lines += line.substr(0, kMaxLineLength) + u"\r\n";
  });
  if (lines.empty()) return {};

  const efi::Time now = ReadClock().value_or(efi::Time{});
  const std::u16string text =
      Format(u"%c[%02d/%02d/%02d %02d:%02d:%02d]\r\n%s", kByteOrderMark, now.year, now.month,
             now.day, now.hour, now.minute, now.second, lines);
  return ToVector(ElementBytes(text));
}
