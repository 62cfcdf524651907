// A scrolling list of a question's options or of menu items. It reports a PopupResult with the
// index of the chosen entry, and PopupAbandoned for Esc.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/protocols/post_screen.h"
#include "textui/popups/base_popup.h"

struct ListEntry {
  bool hidden() const {
    return kind == MenuItem::Kind::Hidden || kind == MenuItem::Kind::HiddenExitKey;
  }
  bool selectable() const { return kind == MenuItem::Kind::Normal && !separator; }

  std::u16string text{};
  bool separator = false;
  MenuItem::Kind kind = MenuItem::Kind::Normal;
  HotKeyRecord hot_key{};
};

class ListPopup : public BasePopup {
 public:
  ListPopup() : BasePopup(MethodsOf<ListPopup>()) {}

  // Option mode: a plain window in which the page keys work.
  void SetOptions(std::u16string_view title, std::vector<std::u16string> options);

  // Menu mode: a title bar, a legend and hot keys. Hidden entries must come last.
  void SetItems(std::u16string_view title, std::u16string legend, std::vector<ListEntry> entries);

  // New entries for an open menu, which is sized to them alone and starts at the top again.
  void ReplaceItems(std::vector<ListEntry> entries);

  void SwapEntries(size_t a, size_t b) { std::swap(entries_[a], entries_[b]); }
  const std::vector<ListEntry>& entries() const { return entries_; }

  size_t current() const { return current_; }
  int CurrentRow() const;

  // Goes to the first selectable entry instead when this one is missing or cannot be selected.
  void SetCurrent(size_t index);

  // Goes to the next selectable entry after this one, wrapping round.
  void SetCurrentAfter(size_t index);

  Status OnDraw();
  Status OnProcessAction(ActionSource& source);

 private:
  size_t VisibleCount() const;
  size_t WindowRows() const { return height_ - kBorders; }
  bool HasScrollBar() const { return VisibleCount() > WindowRows(); }
  int LoadListPopupTitle(std::u16string_view title);
  void LayoutListPopup(int caption_width);
  std::optional<size_t> FindSelectable(size_t after, bool forwards) const;
  void ScrollToCurrent();
  void DrawScrollBar() const;
  void DrawEntry(size_t index) const;
  void Page(bool down);
  void ChooseByHotKey(const KeyRecord& key);

  std::vector<ListEntry> entries_;
  bool menu_mode_ = false;
  size_t current_ = 0;
  size_t first_shown_ = 0;
};
