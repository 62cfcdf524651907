// Names a form in a way that outlasts a change of the page numbers.
#pragma once

#include <optional>

#include "engine/base/model.h"

struct FormKey {
  explicit FormKey(const PageRecord& page) : handle(page.handle), form_id(page.form_id) {}
  bool operator==(const FormKey&) const = default;

  // The form's page, if it still has one.
  std::optional<uint16_t> FindPage() const {
    for (const PageRecord& page : Model().pages) {
      if (page.handle && FormKey(page) == *this) return page.page_number;
    }
    return std::nullopt;
  }

  efi::HiiHandle handle;
  uint16_t form_id;
};
