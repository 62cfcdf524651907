#include "engine/model/form_set_parser.h"

#include <utility>

#include "engine/ifr/accessors.h"
#include "engine/ifr/walker.h"
#include "platform/base/byte_reader.h"
#include "platform/base/text.h"
#include "platform/uefi/hii.h"

using ifr::Op;

namespace {

constexpr size_t kFirstForm = 0;

std::optional<VariableRecord> ParseVarStore(IfrOpcode opcode) {
  VariableRecord store;
  if (opcode.Is(Op::VarStore)) {
    store.guid = opcode.GuidAt(ifr::var_store::kGuid);
    store.var_store_id = opcode.U16(ifr::var_store::kId);
    store.size = opcode.U16(ifr::var_store::kSize);
    store.name = Widen(AsciiFromBytes(opcode.BytesFrom(ifr::var_store::kName)));
    return store;
  }
  if (!opcode.Is(Op::VarStoreEfi) && !opcode.Is(Op::VarStoreNameValue)) return std::nullopt;
  store.guid = opcode.GuidAt(ifr::var_store_efi::kGuid);
  store.var_store_id = opcode.U16(ifr::var_store_efi::kId);
  if (opcode.Is(Op::VarStoreNameValue)) {
    store.flags = VariableRecord::kNameValue;
    return store;
  }
  store.flags = VariableRecord::kEfiVarStore;
  store.attributes = opcode.U32(ifr::var_store_efi::kAttributes);
  store.size = opcode.U16(ifr::var_store_efi::kSize);
  store.name = Widen(AsciiFromBytes(opcode.BytesFrom(ifr::var_store_efi::kName)));
  return store;
}

// The title is that of the standard method, or else of the first one.
bool ReadFormMap(IfrOpcode map, PageRecord& page) {
  using namespace ifr::form_map;
  if (!map.Has(kMethods, kMethodSize)) return false;
  page.title_token = map.U16(kMethods);
  for (size_t method = kMethods; map.Has(method, kMethodSize); method += kMethodSize) {
    if (map.GuidAt(method + kMethodGuid) != ifr::kStandardFormMethod) continue;
    page.title_token = map.U16(method);
    page.flags |= PageRecord::kStandardFormMap;
    break;
  }
  return true;
}

bool HasStorageExpressions(IfrOpcode question) {
  return question.FindInScope(Op::Read) || question.FindInScope(Op::Write) ||
         question.FindInScope(Op::Map);
}

class FormSetParser {
 public:
  FormSetParser(IfrOpcode form_set, const StringLookup& strings)
      : form_set_(form_set), strings_(strings) {}

  ParsedFormSet Parse() && {
    for (IfrWalker walk(form_set_); walk;) {
      if (!(*walk).Is(Op::Form) && !(*walk).Is(Op::FormMap)) {
        AddVarStore(*walk);
        walk.Advance();
      } else if (ParseForm(*walk, walk.Conditions())) {
        walk.SkipScope();
      } else {
        result_.status = Status::InvalidParameter;
        break;
      }
    }
    AssignParents();
    BreakParentCycles();
    return std::move(result_);
  }

 private:
  void AddVarStore(IfrOpcode opcode) {
    if (auto store = ParseVarStore(opcode)) result_.var_stores.push_back(std::move(*store));
  }

  bool ParseForm(IfrOpcode form, const ConditionChain& conditions) {
    PageRecord page;
    page.form_id = form.U16(ifr::form::kId);
    page.title_token = GetTitleToken(form);
    if (form.Is(Op::FormMap) && !ReadFormMap(form, page)) return false;
    ParseControls(IfrWalker(form, conditions), page);
    result_.form_by_id.Add(page.form_id, result_.forms.size());
    result_.forms.push_back({std::move(page), std::nullopt});
    return true;
  }

  void ParseControls(IfrWalker walk, PageRecord& page) {
    bool locked = false;
    uint16_t opcode_count = 0;
    while (walk) {
      const IfrOpcode opcode = *walk;
      auto control = ParseControl(opcode, walk.Conditions(), strings_);
      if (!control) {
        AddVarStore(opcode);
        walk.Advance();
        continue;
      }
      if (opcode.Is(Op::Locked)) locked = true;
      if (opcode.Is(Op::ModalTag)) page.flags |= PageRecord::kModal;
      if (locked) control->flags |= ControlRecord::kReadOnly;
      control->opcode_count = opcode_count;

      // A subtitle's scope groups further controls; any other scope belongs to its own control.
      const bool is_group = control->type == ControlType::None ||
                            (opcode.Is(Op::Subtitle) && !opcode.Next().Is(Op::End));
      page.controls.push_back(std::move(*control));
      if (is_group) {
        walk.Advance();
        continue;
      }
      if (HasQuestionHeader(opcode)) FinishQuestion(opcode, page);
      opcode_count += walk.SkipScope();
    }
  }

  // The checks in a question's scope become rows of their own behind it.
  void FinishQuestion(IfrOpcode question, PageRecord& page) {
    if (page.Has(PageRecord::kStandardFormMap) && HasStorageExpressions(question))
      page.controls.back().flags |= ControlRecord::kStorageExpressions;
    for (IfrWalker walk(question); walk; walk.Advance()) {
      if (IsCheck(*walk))
        page.controls.push_back(*ParseControl(*walk, walk.Conditions(), strings_));
    }
  }

  // A form belongs to the last form that links to it, or else to the first form.
  void AssignParents() {
    auto& forms = result_.forms;
    for (size_t form = kFirstForm + 1; form < forms.size(); ++form) forms[form].parent = kFirstForm;
    for (size_t form = 0; form < forms.size(); ++form) {
      for (const ControlRecord& control : forms[form].page.controls) {
        const auto target = LinkedForm(control.opcode);
        if (target && *target != kFirstForm && *target != form) forms[*target].parent = form;
      }
    }
  }

  std::optional<uint32_t> LinkedForm(IfrOpcode link) const {
    if (!link.Is(Op::Ref)) return std::nullopt;
    const Guid form_set = link.GuidAt(ifr::ref::kFormSetGuid);
    if (form_set != Guid{} && form_set != form_set_.GuidAt(ifr::form_set::kGuid))
      return std::nullopt;
    return result_.form_by_id.Find(link.U16(ifr::ref::kFormId));
  }

  // Links that lead back would leave forms that are each other's ancestors.
  void BreakParentCycles() {
    auto& forms = result_.forms;
    std::vector<bool> reaches_first(forms.size());
    std::vector<size_t> visited_from(forms.size(), kFirstForm);
    if (!forms.empty()) reaches_first[kFirstForm] = true;
    for (size_t start = kFirstForm + 1; start < forms.size(); ++start) {
      size_t form = start;
      while (!reaches_first[form] && std::exchange(visited_from[form], start) != start)
        form = *forms[form].parent;
      if (!reaches_first[form]) forms[start].parent = kFirstForm;
      for (form = start; !reaches_first[form]; form = *forms[form].parent)
        reaches_first[form] = true;
    }
  }

  const IfrOpcode form_set_;
  const StringLookup& strings_;
  ParsedFormSet result_;
};

}  // namespace

ByteView FindFormsPackage(ByteView package_list) {
  ByteReader in(package_list);
  in.Skip(sizeof(efi::HiiPackageListHeader));
  while (!in.AtEnd()) {
    const size_t start = in.Offset();
    const auto header = in.Read<efi::HiiPackageHeader>();
    if (header.length < sizeof(header) || header.type == efi::HiiPackageType::End) break;
    in.Skip(header.length - sizeof(header));
    if (!in.Ok() || header.type != efi::HiiPackageType::Forms) continue;
    const ByteView package = package_list.subspan(start, header.length);
    return GetFormSetOpcode(package) ? package : ByteView();
  }
  return {};
}

IfrOpcode GetFormSetOpcode(ByteView package) {
  const auto header = LoadAt<efi::HiiPackageHeader>(package, 0);
  if (!header || header->type != efi::HiiPackageType::Forms) return {};
  const IfrOpcode first(package.subspan(sizeof(*header)));
  return first.Is(Op::FormSet) ? first : IfrOpcode();
}

FormSetIdentity ReadFormSetClass(IfrOpcode form_set) {
  FormSetIdentity identity{form_set.GuidAt(ifr::form_set::kGuid)};
  for (const IfrOpcode inner : form_set.Scope()) {
    if (!inner.Is(Op::Guid)) continue;
    const uint8_t code = inner.U8(ifr::extension::kCode);
    if (code == ifr::extension::kClass) identity.form_set_class = inner.U16(ifr::extension::kValue);
    if (code != ifr::extension::kSubclass) continue;
    identity.subclass = inner.U16(ifr::extension::kValue);
    break;
  }
  return identity;
}

ParsedFormSet ParseFormsPackage(ByteView package, const StringLookup& strings) {
  const IfrOpcode form_set = GetFormSetOpcode(package);
  const Guid class_guid = form_set.GuidAt(ifr::form_set::kClassGuid);
  if (class_guid == ifr::kPlatformSetupClass || class_guid == ifr::kDriverHealthFormSet)
    return FormSetParser(form_set, strings).Parse();
  ParsedFormSet skipped;
  skipped.status = form_set ? Status::Aborted : Status::Unsupported;
  return skipped;
}
