#include "engine/model/setup_page_tree.h"

#include <algorithm>
#include <span>

#include "engine/base/model.h"

namespace {

struct FormKey {
  bool operator==(const FormKey&) const = default;

  Guid form_set;
  uint16_t form_id;
};

// These become children of the root page.
constexpr FormKey kRootForms[] = {
    {kMainFormSetGuid, 0x2713}, {kMainFormSetGuid, 0x2714}, {kMainFormSetGuid, 0x2719},
    {kMainFormSetGuid, 0x271A}, {kMainFormSetGuid, 0x271D}, {kMainFormSetGuid, 0x271F},
    {kMainFormSetGuid, 0x2721}, {kMainFormSetGuid, 0x2722}, {Guid{}, 0},
};

// These get neither a tab nor a link.
constexpr FormKey kTopLevelForms[] = {
    {kMainFormSetGuid, 0x2711},
    {kMainFormSetGuid, 0x2723},
    {"941BC855-BF7E-4FCB-882F-7AEAD15C9D47"_guid, 0},
    {Guid{}, 0},
};

bool IsAmong(std::span<const FormKey> forms, const PageRecord& page) {
  return std::ranges::find(forms, FormKey{GetFormSetGuid(page), page.form_id}) != forms.end();
}

}  // namespace

void AdjustSetupPages() {
  for (PageRecord& page : Model().pages) {
    if (IsAmong(kRootForms, page)) page.parent_page = kRootPage;
    if (IsAmong(kTopLevelForms, page)) {
      page.flags = (page.flags | PageRecord::kDynamicTopLevel) & ~PageRecord::kAttached;
    }
  }
}
