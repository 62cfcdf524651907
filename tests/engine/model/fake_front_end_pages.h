// Stands in for the front end's pages while it lives, and logs what the engine tells it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/model.h"
#include "engine/model/front_end_pages.h"
#include "platform/base/format.h"

// Registers itself in the model for its lifetime. The destructor sets the pointer to null instead
// of restoring a former one, so the lifetimes of two fakes must not overlap.
class FakeFrontEndPages final : public FrontEndPages {
 public:
  FakeFrontEndPages() { Model().front_end = this; }
  ~FakeFrontEndPages() { Model().front_end = nullptr; }

  std::optional<uint16_t> CurrentPage() const override { return current_page; }
  Status HandleBrowserActionRequest(BrowserActionRequest request) override {
    // The hook may be empty; a test sets it to act while the engine is still handling a driver's
    // request.
    if (on_request) on_request(request);
    return Status::Success;
  }
  void RunAction(uint8_t code) override { log.push_back(Format("action %d", code)); }
  void RetirePage(uint16_t page) override { log.push_back(Format("retire %d", page)); }
  void RebindPageItems() override { log.push_back("rebind"); }
  // Only the first page number is logged, so a build that starts at page 2 reads "build 2".
  void BuildFormRows(uint16_t first, uint16_t) override {
    log.push_back(Format("build %d", first));
  }
  void GotoForm(uint16_t page) override { log.push_back(Format("goto %d", page)); }

  std::optional<uint16_t> current_page;
  std::function<void(BrowserActionRequest)> on_request;
  std::vector<std::string> log;
};
