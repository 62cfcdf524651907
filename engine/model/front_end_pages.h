// What the engine needs from the front end's pages. The front end sets Model().front_end while it
// has any; without it, action requests are ignored.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/uefi/hii.h"

using efi::BrowserActionRequest;

class FrontEndPages {
 public:
  // The form on show, if there is one.
  virtual std::optional<uint16_t> CurrentPage() const = 0;
  // Runs as soon as the callback that made the request has returned.
  virtual Status HandleBrowserActionRequest(BrowserActionRequest request) = 0;
  // Runs the entry of the action table with this code.
  virtual void RunAction(uint8_t code) = 0;

  // The rest is called only by DrainPackageNotifications, in this order.

  // The page's form set is being removed or updated: its items are not to be found any more. The
  // same page number comes back through BuildFormRows if the form does.
  virtual void RetirePage(uint16_t page) = 0;
  // Pages came or went. The controls of the others are the same, but their links may now lead
  // elsewhere, and the number of dynamic pages may differ.
  virtual void RebindPageItems() = 0;
  // The pages in [first, end) are new, and their values and defaults are loaded.
  virtual void BuildFormRows(uint16_t first, uint16_t end) = 0;
  // The current page was retired; this one takes its place. It may be kRootPage, when no page has
  // been named as the parent of attached form sets.
  virtual void GotoForm(uint16_t page) = 0;

 protected:
  ~FrontEndPages() = default;
};
