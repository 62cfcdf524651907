// The driver behind the board's main form set: its variables, its live texts and its callbacks.
#pragma once

#include "board/support/form_set.h"
#include "forms/setup_forms.h"

class MainForms : public PublishedFormSet {
 public:
  Status Start(ByteView package_list);

 private:
  Status OnCallback(efi::BrowserAction action, uint16_t question_id, void* value,
                    efi::BrowserActionRequest& request) override;

  void Show(setup_forms::String string, std::u16string_view text) const;
  void ShowSystemInformation() const;
  // Does nothing for a question that is no reading of the Monitor tab.
  void TakeReading(setup_forms::Question question) const;
  void WriteFormTable() const;
  void ShowAboutBox() const;
};
