// Finding the forms of the setup model, and naming them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/form_ids.h"
#include "engine/base/records.h"

// The installed page of the main form set with this form id, or null.
PageRecord* FindSetupPage(uint16_t form_id);
// Whether the page is installed, and a form of the main form set.
bool IsSetupPage(const PageRecord& page);
// Another driver's form may have the same id, and is not meant.
bool IsSetupForm(const PageRecord& page, uint16_t form_id);
bool IsSetupForm(uint16_t page_number, uint16_t form_id);

// Whether the page hangs directly under the root form, or under nothing.
bool IsTopLevelPage(const PageRecord& page);
// The numbers of the pages that have a tab, in order.
std::vector<uint16_t> TabPages();
// The page and its parents, up to the top-level one; empty when there is no such page. A link back
// ends the chain.
std::vector<const PageRecord*> PageAncestry(uint16_t page_number);

std::u16string PageTitle(const PageRecord& page);
// The titles from the top-level form down to this one, joined by backslashes.
std::optional<std::u16string> BuildPageTitlePath(uint16_t page_number);
