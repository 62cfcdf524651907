// The setup data model: every page and variable that setup knows, and the lookups in them.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/form_ids.h"
#include "engine/base/records.h"
#include "engine/base/setup_data.h"
#include "engine/base/variable_index.h"
#include "engine/ifr/index_map.h"

class FrontEndPages;

// An installed package list that holds a form set.
struct FormSetEntry {
  Ref<FormsPackage> package;
  efi::HiiHandle handle = nullptr;
  FormSetIdentity identity;
  uint16_t title_token = 0;
  uint16_t help_token = 0;
  bool parsed = false;   // Bound to built-in pages, or parsed.
  bool counted = false;  // Has an attached page, and so is in the dynamic page count.
};

// What the caller of SendForm asked for.
struct SendFormRequest {
  std::vector<efi::HiiHandle> handles;
  std::optional<Guid> form_set;
};

struct SetupModel {
  BuiltInSetupData built_in;

  // Empty while there is no model. A page keeps its address and number until FreeSetupModel.
  std::deque<PageRecord> pages;
  // These two start with the built-in ones, and are just those while there is no model.
  std::vector<VariableRecord> variables;
  std::vector<FormSetIdentity> identities;
  std::vector<FormSetEntry> form_sets;

  // The page under which other drivers' form sets are shown. The front end sets it.
  uint16_t attach_parent_page = kRootPage;
  // The front end sets this for as long as it has pages.
  FrontEndPages* front_end = nullptr;

  std::optional<SendFormRequest> send_form;
  bool reset_requested = false;  // The front end sets it; SendForm reports it to its caller.

  size_t root_link_count = 0;
  IndexMap private_values;  // Where each question without storage has its value.

  // See IndexQuestions.
  IndexMap questions_by_page;
  IndexMap questions_by_form_set;
  std::vector<uint16_t> first_page_of_form_set;
};

SetupModel& Model();

// Every lookup gives null when there is no model or no such record.
PageRecord* GetPageRecord(size_t page);
// Null as well when the page's form set is not installed.
const ControlRecord* GetPageControl(size_t page, size_t position);
size_t GetPageControlCount(size_t page);
bool IsModalPage(size_t page);
const Guid& GetFormSetGuid(const PageRecord& page);
VariableRecord* GetVariableRecord(size_t index);
FormSetEntry* FindFormSet(efi::HiiHandle handle);

struct FormSetTitle {
  uint16_t title_token;
  uint16_t help_token;
};
std::optional<FormSetTitle> GetFormSetTitle(efi::HiiHandle handle);

// Among the installed pages.
std::optional<uint16_t> FindPageByFormId(const Guid& form_set, uint16_t form_id);
std::optional<uint16_t> FindPageByFormSetGuid(const Guid& form_set);
// The first page of each form set whose driver has this device path, in the firmware's notation.
std::vector<uint16_t> FindPagesByDevicePath(std::u16string_view path);
// Searches the built-in pages while there is no model.
std::optional<uint16_t> FindPageByClass(uint16_t form_set_class, uint16_t subclass,
                                        uint16_t form_id);

// The question on that page.
const ControlRecord* FindControlByQuestionId(size_t page, uint16_t question_id);
// The question on that page, or else the first in the page's form set.
const ControlRecord* FindQuestion(size_t page, uint16_t question_id);
const ControlRecord* FindRule(size_t page, uint8_t rule_id);
// Numbers the controls and rebuilds the tables of the three lookups above.
void IndexQuestions();

std::optional<uint32_t> FindVariableIndex(std::u16string_view name, const Guid& guid);
std::optional<uint32_t> FindVariableByVarStoreId(efi::HiiHandle form_set, uint32_t var_store_id);
// The variable through which other modules learn that a saved change needs a reset.
std::optional<uint32_t> FindResetFlagVariable();

// Calls `visit` for each control of each installed page. `visit` may call drivers back.
template <typename Visit>
void ForEachControl(Visit visit) {
  for (size_t page = 0; page < Model().pages.size(); ++page) {
    for (size_t i = 0; const ControlRecord* control = GetPageControl(page, i); ++i) visit(*control);
  }
}
