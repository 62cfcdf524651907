// A driver that uses setup as other drivers do: its buttons return action requests, call the
// display operations and the setup services, and install and remove a second form set. It logs the
// results in lines that start with "forms: ".
#pragma once

#include "board/support/form_set.h"
#include "forms/second_forms.h"
#include "forms/test_forms.h"

class SecondFormDriver : public PublishedFormSet {
 public:
  Status Start(ByteView package_list);
  // Shows the forms of one package list through Form Browser 2.
  static Status Send(efi::HiiHandle package, efi::BrowserActionRequest* request = nullptr);

 private:
  Status OnCallback(efi::BrowserAction action, uint16_t question_id, void* value,
                    efi::BrowserActionRequest& request) override;
};

class TestFormDriver : public PublishedFormSet {
 public:
  // The second package list must outlive the driver.
  Status Start(ByteView package_list, ByteView second_package_list);

 private:
  Status OnCallback(efi::BrowserAction action, uint16_t question_id, void* value,
                    efi::BrowserActionRequest& request) override;
  void RunService(test_forms::Question button);
  void ShowMenu() const;
  void AskForName() const;

  SecondFormDriver second_;
  ByteView second_package_list_;
};
