#include "frontend/items/page_lookup.h"

#include <algorithm>

#include "engine/base/model.h"
#include "engine/strings/hii_strings.h"
#include "frontend/items/pages.h"

PageRecord* FindSetupPage(uint16_t form_id) {
  const std::optional<uint16_t> number = FindPageByFormId(kMainFormSetGuid, form_id);
  return number ? GetPageRecord(*number) : nullptr;
}

bool IsSetupPage(const PageRecord& page) {
  return page.handle && page.form_id != 0 && GetFormSetGuid(page) == kMainFormSetGuid;
}

bool IsSetupForm(const PageRecord& page, uint16_t form_id) {
  return page.form_id == form_id && GetFormSetGuid(page) == kMainFormSetGuid;
}

bool IsSetupForm(uint16_t page_number, uint16_t form_id) {
  const PageRecord* page = GetPageRecord(page_number);
  return page && IsSetupForm(*page, form_id);
}

bool IsTopLevelPage(const PageRecord& page) {
  return page.parent_page == kRootPage || IsSetupForm(page.parent_page, FormId::Root);
}

std::vector<uint16_t> TabPages() {
  std::vector<uint16_t> tabs;
  for (const PageRecord& page : Model().pages) {
    if (!page.handle || page.page_number == kRootPage || IsSetupForm(page, FormId::Root)) continue;
    if (IsTopLevelPage(page) && !page.Has(PageRecord::kDynamicTopLevel)) {
      tabs.push_back(page.page_number);
    }
  }
  return tabs;
}

std::vector<const PageRecord*> PageAncestry(uint16_t page_number) {
  std::vector<const PageRecord*> chain;
  const PageRecord* page = GetPageRecord(page_number);
  while (page && std::ranges::find(chain, page) == chain.end()) {
    chain.push_back(page);
    page = IsTopLevelPage(*page) ? nullptr : GetPageRecord(page->parent_page);
  }
  return chain;
}

std::u16string PageTitle(const PageRecord& page) {
  if (!page.handle) return {};
  return GetHiiString(page.handle, page.title_token).value_or(u"");
}

std::optional<std::u16string> BuildPageTitlePath(uint16_t page_number) {
  std::vector<const PageRecord*> chain = PageAncestry(page_number);
  if (page_number == kRootPage || chain.empty()) return std::nullopt;

  // Among the favourites the path is the way that the user came.
  const PageRecord* favorites = FindSetupPage(FormId::Favorites);
  if (Pages().favorites_mode && favorites) {
    chain.resize(std::min<size_t>(chain.size() - 1, Pages().history_depth));
    chain.push_back(favorites);
  }

  std::u16string path = PageTitle(*chain.back());
  for (auto page = chain.rbegin() + 1; page != chain.rend(); ++page) {
    path += u'\\' + PageTitle(**page);
  }
  return path;
}
