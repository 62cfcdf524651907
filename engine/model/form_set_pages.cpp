#include "engine/model/form_set_pages.h"

#include <algorithm>
#include <utility>

#include "engine/base/value_cache.h"
#include "engine/model/form_set_parser.h"
#include "engine/model/messages.h"
#include "engine/model/refresh_events.h"
#include "engine/model/variable_binder.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/debug.h"
#include "platform/base/variables.h"

namespace {

constexpr Guid kDynamicPageCountGuid = "B63BF800-F267-4F55-9217-E97FB3B69846"_guid;
constexpr size_t kMaxControlsPerPage = 0xFFFD;
constexpr size_t kLinksBeforeGap = 7;

uint16_t FindOrAddPageId(const FormSetIdentity& identity) {
  auto& identities = Model().identities;
  const size_t index = std::ranges::find(identities, identity) - identities.begin();
  if (index == identities.size()) identities.push_back(identity);
  return index;
}

bool HasBuiltInPages(const Guid& form_set) {
  const BuiltInSetupData& data = BuiltInData();
  return std::ranges::any_of(data.pages, [&](const BuiltInPage& page) {
    return data.identities[page.record.page_id_index].guid == form_set;
  });
}

// The removed pages of a form set, by form id. Its own come before those of another instance.
IndexMap RemovedPages(const FormSetEntry& form_set) {
  IndexMap pages;
  for (const bool own : {true, false}) {
    for (const PageRecord& page : Model().pages) {
      if (page.former_handle && (page.former_handle == form_set.handle) == own &&
          GetFormSetGuid(page) == form_set.identity.guid)
        pages.Add(page.form_id, page.page_number);
    }
  }
  return pages;
}

std::vector<uint16_t> ReservePages(const FormSetEntry& form_set, const ParsedFormSet& parsed) {
  auto& pages = Model().pages;
  const IndexMap removed = RemovedPages(form_set);
  std::vector<uint16_t> numbers;
  for (const ParsedForm& form : parsed.forms) {
    const auto reused = removed.Find(form.page.form_id);
    if (reused && std::exchange(pages[*reused].former_handle, nullptr)) {
      numbers.push_back(*reused);
    } else {
      numbers.push_back(pages.size());
      pages.emplace_back();
    }
  }
  return numbers;
}

// Decides where the first form of a form set without built-in pages appears.
void PlaceTopLevelPage(FormSetEntry& form_set, PageRecord& page) {
  const Guid& guid = form_set.identity.guid;
  const bool opened_on_demand =
      guid == ifr::kDriverHealthFormSet || guid == ifr::kUserCredentialFormSet;
  page.title_token = form_set.title_token;

  if (const auto& request = Model().send_form) {
    const bool wanted = request->form_set ? guid == *request->form_set : !opened_on_demand;
    if (!wanted) page.flags |= PageRecord::kDynamicTopLevel;
    return;
  }
  page.flags |= PageRecord::kDynamicTopLevel;
  if (opened_on_demand) return;
  page.flags |= PageRecord::kAttached;
  page.parent_page = Model().attach_parent_page;
  form_set.counted = true;
}

void LinkFromRoot(efi::HiiHandle handle, uint16_t page) {
  for (ControlRecord& link : Model().pages[kRootPage].controls) {
    if (link.type != ControlType::Ref || link.dest_page != page) continue;
    link.handle = handle;
    return;
  }
  ControlRecord link;
  link.handle = handle;
  link.dest_page = page;
  AddRootLink(std::move(link));
}

// A link without a form id stays on its page. One to a form that does not exist leads nowhere.
uint16_t Destination(IfrOpcode link, uint16_t own_page, const ParsedFormSet& parsed,
                     const std::vector<uint16_t>& numbers) {
  const uint16_t form_id = link.U16(ifr::ref::kFormId);
  if (const auto form = parsed.form_by_id.Find(form_id)) return numbers[*form];
  return form_id == 0 ? own_page : kRootPage;
}

void AddPages(FormSetEntry& form_set, ParsedFormSet& parsed, VariableBinder& binder) {
  const std::vector<uint16_t> numbers = ReservePages(form_set, parsed);
  const uint16_t page_id = FindOrAddPageId(form_set.identity);
  for (size_t form = 0; form < numbers.size(); ++form) {
    PageRecord& page = Model().pages[numbers[form]];
    page = std::move(parsed.forms[form].page);
    page.handle = form_set.handle;
    page.page_id_index = page_id;
    page.page_number = numbers[form];
    if (const auto parent = parsed.forms[form].parent) {
      page.parent_page = numbers[*parent];
    } else {
      if (!HasBuiltInPages(form_set.identity.guid)) PlaceTopLevelPage(form_set, page);
      LinkFromRoot(form_set.handle, page.page_number);
    }

    for (ControlRecord& control : page.controls) {
      control.handle = form_set.handle;
      control.package = form_set.package;
      control.page_number = page.page_number;
      binder.ResolveVarStore(control);
      if (control.type == ControlType::Ref)
        control.dest_page = Destination(control.opcode, page.page_number, parsed, numbers);
      CreateRefreshEvent(control);
    }
    if (page.controls.size() > kMaxControlsPerPage)
      ShowUnrecoverableError(u"Reached VSK Maximum supported Controls");
  }
}

}  // namespace

Status ParseFormSet(FormSetEntry& form_set) {
  form_set.parsed = true;
  ParsedFormSet parsed = ParseFormsPackage(form_set.package->bytes, [&](uint16_t token) {
    return GetHiiString(form_set.handle, token);
  });
  if (parsed.status == Status::Aborted || parsed.status == Status::Unsupported)
    return parsed.status;
  if (Model().pages.size() + parsed.forms.size() >= kNoPage) return Status::OutOfResources;
  if (IsError(parsed.status))
    DebugPrint("Form set %g has a malformed form map\n", form_set.identity.guid);

  VariableBinder binder(form_set);
  binder.AddSetupVariable();
  for (const VariableRecord& store : parsed.var_stores) binder.AddVarStore(store);
  AddPages(form_set, parsed, binder);
  if (!Model().send_form && form_set.identity.guid == ifr::kDriverHealthFormSet)
    return Status::Aborted;
  return parsed.status;
}

void AddRootLink(ControlRecord link) {
  SetupModel& model = Model();
  auto& controls = model.pages[kRootPage].controls;
  // The text-mode root page keeps its links a filler apart, with a wider gap after the seventh.
  const ControlRecord filler = controls.empty() ? BuiltInData().first_control : controls.front();
  controls.insert(controls.end(), model.root_link_count == kLinksBeforeGap ? 2 : 1, filler);
  link.type = ControlType::Ref;
  link.flags = ControlRecord::kValid;
  controls.push_back(std::move(link));
  ++model.root_link_count;
}

void PublishDynamicPageCount() {
  const uint64_t count = std::ranges::count(Model().form_sets, true, &FormSetEntry::counted);
  const Status status = WriteVariable(u"DynamicPageCount", kDynamicPageCountGuid,
                                      efi::kVariableBootServiceAccess, BytesOf(count));
  if (IsError(status)) DebugPrint("Cannot write DynamicPageCount: %r\n", status);
  RefreshCacheEntry(VariableIndex::DynamicPageCount);
}
