#include "engine/base/model.h"

#include <algorithm>

#include "engine/model/hii_packages.h"

namespace {

constexpr uint32_t kResetFlagVarStoreId = 0xF017;
constexpr uint32_t kRuleIds = 0x10000;  // Rules have ids of their own, above those of questions.

uint64_t KeyOf(uint64_t page, uint32_t id) {
  return page << 32 | id;
}

const ControlRecord* FindOnPage(size_t page, uint32_t id) {
  const auto position = Model().questions_by_page.Find(KeyOf(page, id));
  return position ? GetPageControl(page, *position) : nullptr;
}

template <typename Matches>
std::optional<uint16_t> FindInstalledPage(Matches matches) {
  for (const PageRecord& page : Model().pages) {
    if (page.handle && matches(page)) return page.page_number;
  }
  return std::nullopt;
}

template <typename Matches>
std::optional<uint32_t> FindVariable(Matches matches) {
  const auto& variables = Model().variables;
  const auto found = std::ranges::find_if(variables, matches);
  if (found == variables.end()) return std::nullopt;
  return found - variables.begin();
}

void IndexPage(PageRecord& page, uint16_t first_page) {
  SetupModel& model = Model();
  uint16_t last_question = 0;
  uint32_t position = 0;
  for (ControlRecord& control : page.controls) {
    control.page_number = page.page_number;
    control.position = position++;
    if (control.IsCheckRow()) {
      control.question_id = last_question;
    } else if (control.type == ControlType::Rule) {
      model.questions_by_page.Add(KeyOf(page.page_number, kRuleIds | control.question_id),
                                  control.position);
    } else if (HasQuestionHeader(control.opcode)) {
      last_question = control.question_id;
      model.questions_by_page.Add(KeyOf(page.page_number, last_question), control.position);
      model.questions_by_form_set.Add(KeyOf(first_page, last_question), page.page_number);
    }
  }
}

}  // namespace

SetupModel& Model() {
  static SetupModel model;
  return model;
}

PageRecord* GetPageRecord(size_t page) {
  return page < Model().pages.size() ? &Model().pages[page] : nullptr;
}

const ControlRecord* GetPageControl(size_t page, size_t position) {
  const PageRecord* record = GetPageRecord(page);
  if (!record || !record->handle || position >= record->controls.size()) return nullptr;
  return &record->controls[position];
}

size_t GetPageControlCount(size_t page) {
  const PageRecord* record = GetPageRecord(page);
  return record ? record->controls.size() : 0;
}

bool IsModalPage(size_t page) {
  const PageRecord* record = GetPageRecord(page);
  return record && record->Has(PageRecord::kModal);
}

const Guid& GetFormSetGuid(const PageRecord& page) {
  static constexpr Guid kNone;
  const auto& identities = Model().identities;
  return page.page_id_index < identities.size() ? identities[page.page_id_index].guid : kNone;
}

VariableRecord* GetVariableRecord(size_t index) {
  return index < Model().variables.size() ? &Model().variables[index] : nullptr;
}

FormSetEntry* FindFormSet(efi::HiiHandle handle) {
  const auto found = std::ranges::find(Model().form_sets, handle, &FormSetEntry::handle);
  return found != Model().form_sets.end() ? &*found : nullptr;
}

std::optional<FormSetTitle> GetFormSetTitle(efi::HiiHandle handle) {
  const FormSetEntry* entry = FindFormSet(handle);
  if (!entry) return std::nullopt;
  return FormSetTitle{entry->title_token, entry->help_token};
}

std::optional<uint16_t> FindPageByFormId(const Guid& form_set, uint16_t form_id) {
  return FindInstalledPage([&](const PageRecord& page) {
    return page.form_id == form_id && GetFormSetGuid(page) == form_set;
  });
}

std::optional<uint16_t> FindPageByFormSetGuid(const Guid& form_set) {
  return FindInstalledPage(
      [&](const PageRecord& page) { return GetFormSetGuid(page) == form_set; });
}

std::vector<uint16_t> FindPagesByDevicePath(std::u16string_view path) {
  std::vector<uint16_t> pages;
  if (path.empty()) return pages;
  for (const FormSetEntry& entry : Model().form_sets) {
    const auto driver_path = GetFormSetDevicePath(entry.handle);
    if (!driver_path || driver_path->ToText() != path) continue;
    const auto first =
        FindInstalledPage([&](const PageRecord& page) { return page.handle == entry.handle; });
    if (first) pages.push_back(*first);
  }
  return pages;
}

std::optional<uint16_t> FindPageByClass(uint16_t form_set_class, uint16_t subclass,
                                        uint16_t form_id) {
  const SetupModel& model = Model();
  const bool built = !model.pages.empty();
  const auto& built_in = BuiltInData().pages;
  for (size_t i = 0; i < (built ? model.pages.size() : built_in.size()); ++i) {
    const PageRecord& page = built ? model.pages[i] : built_in[i].record;
    if (page.page_id_index >= model.identities.size()) continue;
    const FormSetIdentity& identity = model.identities[page.page_id_index];
    if (page.form_id == form_id && identity.form_set_class == form_set_class &&
        identity.subclass == subclass)
      return page.page_number;
  }
  return std::nullopt;
}

const ControlRecord* FindControlByQuestionId(size_t page, uint16_t question_id) {
  return FindOnPage(page, question_id);
}

const ControlRecord* FindQuestion(size_t page, uint16_t question_id) {
  if (const ControlRecord* control = FindOnPage(page, question_id)) return control;
  const SetupModel& model = Model();
  if (page >= model.first_page_of_form_set.size()) return nullptr;
  const auto other =
      model.questions_by_form_set.Find(KeyOf(model.first_page_of_form_set[page], question_id));
  return other ? FindOnPage(*other, question_id) : nullptr;
}

const ControlRecord* FindRule(size_t page, uint8_t rule_id) {
  return FindOnPage(page, kRuleIds | rule_id);
}

void IndexQuestions() {
  SetupModel& model = Model();
  model.questions_by_page = {};
  model.questions_by_form_set = {};
  model.first_page_of_form_set.clear();
  IndexMap first_pages;
  for (PageRecord& page : model.pages) {
    const uint16_t first =
        first_pages.Add(reinterpret_cast<uintptr_t>(page.handle), page.page_number);
    model.first_page_of_form_set.push_back(first);
    IndexPage(page, first);
  }
}

std::optional<uint32_t> FindVariableIndex(std::u16string_view name, const Guid& guid) {
  return FindVariable([&](const VariableRecord& variable) {
    return variable.guid == guid && variable.name == name;
  });
}

std::optional<uint32_t> FindVariableByVarStoreId(efi::HiiHandle form_set, uint32_t var_store_id) {
  return FindVariable([&](const VariableRecord& variable) {
    return variable.handle == form_set && variable.var_store_id == var_store_id;
  });
}

std::optional<uint32_t> FindResetFlagVariable() {
  return FindVariable(
      [](const VariableRecord& variable) { return variable.var_store_id == kResetFlagVarStoreId; });
}
