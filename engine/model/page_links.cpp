#include "engine/model/page_links.h"

#include "engine/base/model.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/byte_reader.h"

namespace {

std::optional<uint16_t> PageOfDevice(efi::HiiHandle package, uint16_t device_path_token) {
  const auto pages = FindPagesByDevicePath(GetHiiString(package, device_path_token).value_or(u""));
  if (pages.empty()) return std::nullopt;
  return pages.front();
}

// A link with no form id of its own goes where its default value says.
void ResolveByValue(const PageRecord& page, ControlRecord& link) {
  link.dest_page = page.page_number;
  link.ref_question_id = link.prompt_token;

  ByteReader in(IsAllZero(link.standard_default) ? link.manufacturing_default
                                                 : link.standard_default);
  const uint16_t question_id = in.U16();
  const uint16_t form_id = in.U16();
  const Guid form_set = in.ReadGuid();
  const uint16_t device_path_token = in.U16();
  if (!in.Ok()) return;
  const auto target = device_path_token ? PageOfDevice(link.handle, device_path_token)
                                        : FindPageByFormId(form_set, form_id);
  if (!target || !FindControlByQuestionId(*target, question_id)) return;
  link.dest_page = *target;
  link.ref_question_id = question_id;
}

void ResolveByFormSet(const PageRecord& page, ControlRecord& link, const Guid& form_set) {
  const uint16_t form_id = link.opcode.U16(ifr::ref::kFormId);
  if (const auto target = FindPageByFormId(form_set, form_id)) {
    link.dest_page = *target;
    Model().pages[*target].parent_page = page.page_number;
  } else {
    link.dest_page = FindPageByFormId(GetFormSetGuid(page), form_id).value_or(kRootPage);
  }
}

void ResolveReference(const PageRecord& page, ControlRecord& link) {
  const IfrOpcode opcode = link.opcode;
  if (!opcode.Has(ifr::ref::kFormId, sizeof(uint16_t))) return ResolveByValue(page, link);
  if (opcode.Has(ifr::ref::kQuestionId, sizeof(uint16_t)))
    link.ref_question_id = opcode.U16(ifr::ref::kQuestionId);
  const Guid form_set = opcode.GuidAt(ifr::ref::kFormSetGuid);
  if (form_set != Guid{} && form_set != GetFormSetGuid(page))
    ResolveByFormSet(page, link, form_set);
  if (const uint16_t token = opcode.U16(ifr::ref::kDevicePath))
    link.dest_page = PageOfDevice(link.handle, token).value_or(page.page_number);
}

}  // namespace

void LinkPages() {
  IndexQuestions();
  for (PageRecord& page : Model().pages) {
    if (!page.handle) continue;
    for (ControlRecord& control : page.controls) {
      if (control.opcode.Is(ifr::Op::Ref)) ResolveReference(page, control);
    }
  }
}
