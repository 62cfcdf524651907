#include "engine/model/control_environment.h"

#include "engine/base/model.h"
#include "engine/base/value_cache.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/uefi/unicode_collation.h"

namespace {

efi::UnicodeCollation* LocateUnicodeCollation() {
  auto* collation = LocateProtocol<efi::UnicodeCollation>();
  return collation
             ? collation
             : LocateProtocol<efi::UnicodeCollation>(efi::UnicodeCollation::kFirstVersionGuid);
}

}  // namespace

// Nothing for a device path that more than one form set has.
std::optional<uint16_t> ControlEnvironment::PageOf(const FormSetReference& form_set) {
  if (form_set.guid != Guid{}) {
    if (const auto page = FindPageByFormSetGuid(form_set.guid)) return page;
  }
  if (form_set.device_path_token == 0) return control_.page_number;
  const auto pages = FindPagesByDevicePath(StringText(form_set.device_path_token).value_or(u""));
  if (pages.size() > 1) return std::nullopt;
  return pages.empty() ? control_.page_number : pages.front();
}

std::optional<uint64_t> ControlEnvironment::QuestionValue(uint16_t id,
                                                          const FormSetReference& form_set) {
  const auto page = PageOf(form_set);
  if (!page) return std::nullopt;
  const ControlRecord* question = FindQuestion(*page, id);
  if (!question || question->value_width == 0) return 0;
  return GetControlNumber(*question);
}

std::optional<IfrValue> ControlEnvironment::ThisValue() {
  // Only a check sees its STRING question as a text, and it lets an empty one pass.
  const ControlRecord* question = FindQuestion(control_.page_number, control_.question_id);
  if (control_.IsCheckRow() && question && question->type == ControlType::String) {
    std::u16string text = Ucs2FromBytes(GetControlValue(*question).value_or(Bytes()));
    if (text.empty()) return std::nullopt;
    return IfrValue::String(std::move(text));
  }
  const auto number = QuestionValue(control_.question_id, {});
  if (!number) return std::nullopt;
  return IfrValue::Number(*number);
}

std::optional<std::u16string> ControlEnvironment::StringText(uint16_t token) {
  if (token == 0) return std::nullopt;
  return GetHiiString(control_.Owner(), token);
}

IfrOpcode ControlEnvironment::Rule(uint8_t id) {
  const ControlRecord* rule = FindRule(control_.page_number, id);
  return rule ? rule->opcode : IfrOpcode();
}

bool ControlEnvironment::ChangeCase(std::u16string& text, bool to_upper) {
  efi::UnicodeCollation* collation = LocateUnicodeCollation();
  if (collation) (to_upper ? collation->StrUpr : collation->StrLwr)(collation, text.data());
  return collation != nullptr;
}

std::optional<bool> ControlEnvironment::Matches(const std::u16string& text,
                                                const std::u16string& pattern) {
  efi::UnicodeCollation* collation = LocateUnicodeCollation();
  if (!collation) return std::nullopt;
  return collation->MetaiMatch(collation, text.c_str(), pattern.c_str());
}

std::optional<uint64_t> ControlEnvironment::ReadStore(uint16_t id, uint16_t offset, size_t width) {
  const auto index = FindVariableByVarStoreId(control_.Owner(), id);
  if (!index) return std::nullopt;
  return GetQuestionNumber(*index, offset, width);
}

bool ControlEnvironment::WriteStore(uint16_t id, uint16_t offset, size_t width, uint64_t value) {
  const auto index = FindVariableByVarStoreId(control_.Owner(), id);
  return index && !IsError(SetQuestionNumber(*index, offset, width, value));
}
