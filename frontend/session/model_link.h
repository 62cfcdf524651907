// Lets the engine reach the pages: for a driver's action requests, and when form sets come and go.
#pragma once

#include "engine/model/front_end_pages.h"

// It is the model's front end for as long as it lives.
class ModelLink final : public FrontEndPages {
 public:
  ModelLink();
  ~ModelLink();
  ModelLink(const ModelLink&) = delete;
  ModelLink& operator=(const ModelLink&) = delete;

  // Applies the form sets that drivers have installed, updated or removed, and shows the result.
  void ApplyPackageChanges();

  std::optional<uint16_t> CurrentPage() const override;
  Status HandleBrowserActionRequest(BrowserActionRequest request) override;
  void RunAction(uint8_t code) override;
  void RetirePage(uint16_t page) override;
  void RebindPageItems() override;
  void BuildFormRows(uint16_t first, uint16_t end) override;
  void GotoForm(uint16_t page) override;

 private:
  void ShowReplacementPage();

  // Moving to a form takes the focus, so it waits while a popup is in front.
  std::optional<uint16_t> replacement_page_;
};
