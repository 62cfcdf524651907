#include "engine/model/setup_page_tree.h"

#include <algorithm>
#include <span>

#include "engine/base/form_ids.h"
#include "engine/base/model.h"

namespace {

struct FormKey {
  bool operator==(const FormKey&) const = default;

  Guid form_set;
  uint16_t form_id;
};

// These become children of the root page.
constexpr FormKey kRootForms[] = {
    {kMainFormSetGuid, FormId::Favorites},
    {kMainFormSetGuid, FormId::Main},
    {kMainFormSetGuid, FormId::Tuning},
    {kMainFormSetGuid, FormId::Advanced},
    {kMainFormSetGuid, FormId::Monitor},
    {kMainFormSetGuid, FormId::Boot},
    {kMainFormSetGuid, FormId::Tool},
    {kMainFormSetGuid, FormId::Exit},
    {Guid{}, 0},
};

// These get neither a tab nor a link.
constexpr FormKey kTopLevelForms[] = {
    {kMainFormSetGuid, FormId::Root},
    {kMainFormSetGuid, FormId::Standalone},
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
