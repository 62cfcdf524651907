#include "engine/model/built_in_pages.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/base/form_ids.h"
#include "engine/ifr/accessors.h"
#include "engine/ifr/walker.h"
#include "engine/model/form_set_pages.h"
#include "engine/model/form_set_parser.h"
#include "engine/model/refresh_events.h"
#include "engine/model/variable_binder.h"
#include "platform/base/debug.h"

using ifr::Op;

namespace {

// The root page's built-in links name their opcode by its offset in a package of links.
constexpr size_t kFirstLinkOffset = 27;
constexpr size_t kLinkSize = 15;

// The forms of the main form set that the root page links to.
constexpr uint16_t kRootLinkedForms[] = {
    FormId::Favorites, FormId::Main, FormId::Tuning, FormId::Advanced,
    FormId::Monitor,   FormId::Boot, FormId::Tool,   FormId::Exit,
};

void GiveLinkOpcode(ControlRecord& link, uint16_t prompt, uint16_t help) {
  Bytes opcode = {static_cast<uint8_t>(Op::Ref), kLinkSize};
  AppendValue(opcode, prompt);
  AppendValue(opcode, help);
  opcode.resize(kLinkSize);
  link.own_opcodes = MakeRef<FormsPackage>(std::move(opcode), nullptr);
  link.opcode = IfrOpcode(link.own_opcodes->bytes);
}

// An installed form set, with the places in its package that built-in records refer to.
class InstalledFormSet {
 public:
  explicit InstalledFormSet(FormSetEntry& entry) : entry_(entry), binder_(entry) {
    for (IfrWalker walk(GetFormSetOpcode(entry.package->bytes)); walk; walk.Advance()) {
      const IfrOpcode opcode = *walk;
      if (opcode.Is(Op::Form) || opcode.Is(Op::FormMap)) forms_.Add(opcode.U16(ifr::form::kId), 0);
      if (opcode.Is(Op::End) || opcode.Is(Op::OneOfOption) || IsExpressionOpcode(opcode)) continue;
      if (IsCheck(opcode)) checks_.push_back(places_.size());
      place_by_offset_.Add(OffsetOf(opcode), places_.size());
      places_.push_back({opcode, walk.Conditions()});
    }
  }

  FormSetEntry& Entry() const { return entry_; }
  bool HasForm(uint16_t form_id) const { return forms_.Find(form_id).has_value(); }

  // Nothing when the package does not hold what the record says.
  std::optional<ControlRecord> Bind(const BuiltInControl& built_in) {
    ControlRecord control = built_in.record;
    control.handle = entry_.handle;
    control.package = entry_.package;
    const bool is_check = control.IsCheckRow();
    if (!is_check && built_in.opcode_offset == 0) return control;

    const Place* place =
        is_check ? TakeCheck(built_in.condition_offset) : PlaceAt(built_in.opcode_offset);
    if (!place) return std::nullopt;
    for (const IfrOpcode condition : place->conditions) {
      if (built_in.condition_offset && OffsetOf(condition) >= built_in.condition_offset)
        control.conditions.push_back(condition);
    }
    if (is_check) {
      control.conditions.push_back(place->opcode);
      return control;
    }
    control.opcode = place->opcode;
    if (control.opcode.Is(Op::Checkbox)) {
      control.type =
          IsMarkedCheckbox(control.opcode) ? ControlType::MarkedCheckbox : ControlType::Checkbox;
    }
    binder_.BindBuiltIn(control);
    return control;
  }

 private:
  struct Place {
    IfrOpcode opcode;
    ConditionChain conditions;
  };

  size_t OffsetOf(IfrOpcode opcode) const {
    return opcode.Address() - entry_.package->bytes.data();
  }

  const Place* PlaceAt(uint64_t offset) const {
    const auto index = place_by_offset_.Find(offset);
    return index ? &places_[*index] : nullptr;
  }

  // A check row names its check, or else a condition around it that it may share with other rows.
  const Place* TakeCheck(uint64_t offset) {
    const auto start = place_by_offset_.Find(offset);
    if (!start) return nullptr;
    const uint32_t from = IsCheck(places_[*start].opcode) ? *start : std::max(*start, next_check_);
    const auto check = std::ranges::lower_bound(checks_, from);
    if (check == checks_.end()) return nullptr;
    next_check_ = *check + 1;
    return &places_[*check];
  }

  FormSetEntry& entry_;
  VariableBinder binder_;
  IndexMap forms_;
  std::vector<Place> places_;
  IndexMap place_by_offset_;
  std::vector<uint32_t> checks_;  // Indexes into places_.
  uint32_t next_check_ = 0;
};

class BuiltInPageBinder {
 public:
  BuiltInPageBinder() : data_(BuiltInData()), new_numbers_(data_.pages.size()) {
    for (FormSetEntry& entry : Model().form_sets) {
      if (std::ranges::find(data_.identities, entry.identity) != data_.identities.end())
        installed_.push_back(std::make_unique<InstalledFormSet>(entry));
    }
  }

  void Run() {
    AddPage(data_.pages[kRootPage], nullptr);
    BindRootLinks();
    for (const BuiltInPage& page : std::span(data_.pages).subspan(1)) {
      InstalledFormSet* form_set = FindFormSetOf(page.record);
      if (!form_set || !HasChanged(form_set->Entry(), page.record)) {
        AddPage(page, form_set);
      } else if (!form_set->Entry().parsed) {
        ParseFormSet(form_set->Entry());
      }
    }
    Renumber();
  }

 private:
  InstalledFormSet* FindFormSetOf(const PageRecord& page) const {
    for (const auto& form_set : installed_) {
      if (form_set->Entry().identity == data_.identities[page.page_id_index] &&
          form_set->HasForm(page.form_id))
        return form_set.get();
    }
    return nullptr;
  }

  bool HasChanged(const FormSetEntry& entry, const PageRecord& page) const {
    const size_t index = page.page_id_index;
    if (index == 0) return false;  // The root page's identity has no recorded length.
    return index > data_.package_lengths.size() ||
           data_.package_lengths[index - 1] != entry.package->bytes.size();
  }

  void BindRootLinks() {
    const auto& built_in = data_.pages[kRootPage].controls;
    auto& controls = Model().pages[kRootPage].controls;
    size_t link_offset = kFirstLinkOffset;
    for (const BuiltInPage& page : std::span(data_.pages).subspan(1)) {
      if (page.record.parent_page != kRootPage) continue;
      ++Model().root_link_count;
      const InstalledFormSet* form_set = FindFormSetOf(page.record);
      if (!form_set) continue;
      const FormSetEntry& entry = form_set->Entry();
      for (size_t i = 0; i < built_in.size(); ++i) {
        const bool is_link = built_in[i].opcode_offset == link_offset;
        controls[i].flags &= ~ControlRecord::kValid;
        if (is_link) GiveLinkOpcode(controls[i], entry.title_token, entry.help_token);
        if (is_link || controls[i].type == ControlType::None) controls[i].handle = entry.handle;
      }
      link_offset += kLinkSize;
    }
  }

  void AddPage(const BuiltInPage& built_in, InstalledFormSet* form_set) {
    PageRecord& page = Model().pages.emplace_back(built_in.record);
    page.page_number = Model().pages.size() - 1;
    new_numbers_[built_in.record.page_number] = page.page_number;
    page.controls.reserve(built_in.controls.size());
    if (form_set) {
      form_set->Entry().parsed = true;
      page.handle = form_set->Entry().handle;
    }
    for (const BuiltInControl& record : built_in.controls) {
      auto control = form_set ? form_set->Bind(record) : record.record;
      if (!control) {
        DebugPrint("Form %d does not match its built-in page\n", page.form_id);
        continue;
      }
      control->page_number = page.page_number;
      CreateRefreshEvent(*control);
      page.controls.push_back(std::move(*control));
    }
    if (page.page_number != kRootPage) LinkFromRootIfListed(page);
  }

  static void LinkFromRootIfListed(const PageRecord& page) {
    if (GetFormSetGuid(page) != kMainFormSetGuid ||
        std::ranges::count(kRootLinkedForms, page.form_id) == 0)
      return;
    ControlRecord link;
    link.handle = page.handle;
    link.dest_page = page.page_number;
    GiveLinkOpcode(link, page.title_token, 0);
    AddRootLink(std::move(link));
  }

  // Leaving pages out, and parsing others in their place, moves the later ones.
  void Renumber() {
    for (size_t old = 0; old < new_numbers_.size(); ++old) {
      if (!new_numbers_[old]) continue;
      PageRecord& page = Model().pages[*new_numbers_[old]];
      page.parent_page = NewNumber(page.parent_page).value_or(kRootPage);
      // The links that were added to the root page have their new numbers already.
      const size_t count = std::min(page.controls.size(), data_.pages[old].controls.size());
      for (ControlRecord& control : std::span(page.controls).first(count))
        control.dest_page = NewNumber(control.dest_page).value_or(kNoPage);
    }
  }

  std::optional<uint16_t> NewNumber(uint16_t old) const {
    if (old >= new_numbers_.size()) return std::nullopt;
    if (new_numbers_[old]) return new_numbers_[old];
    const PageRecord& left_out = data_.pages[old].record;
    return FindPageByFormId(GetFormSetGuid(left_out), left_out.form_id);
  }

  const BuiltInSetupData& data_;
  std::vector<std::unique_ptr<InstalledFormSet>> installed_;
  std::vector<std::optional<uint16_t>> new_numbers_;  // By built-in page number.
};

}  // namespace

void AddBuiltInPages() {
  BuiltInPageBinder().Run();
}
